/*
 * Draws a dashed outline straight into a 32-bit pixel buffer, with the box's corners in any order;
 * nothing is clipped, so both corners must lie inside the buffer.
 */
#include "hosts/desktop/PointerBox.h"

#include <algorithm>
#include <cstddef>

namespace {
// The outline's colour at a screen pixel: dashes of BoxDash pixels each.
constexpr int BoxDash = 4;
// Sums x + y of 0 to 3 are white, 4 to 7 black, 8 to 11 white again.
uint32_t BoxOutlineRgb(int x, int y) { return (x + y) / BoxDash % 2 == 0 ? 0xFFFFFFu : 0x000000u; }
}  // namespace

void DrawPointerBox(void* pixels, int pitch, const MarkedBox& box) {
  const int left = std::min(box.From.X, box.To.X), right = std::max(box.From.X, box.To.X);
  const int top = std::min(box.From.Y, box.To.Y), bottom = std::max(box.From.Y, box.To.Y);
  const auto draw = [&](int x, int y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    row[x] = (row[x] & 0xFF000000u) | BoxOutlineRgb(x, y);
  };
  for (int x = left; x <= right; ++x) {
    draw(x, top);
    draw(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    draw(left, y);
    draw(right, y);
  }
}
