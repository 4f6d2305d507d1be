#include "hosts/desktop/PointerBox.h"

#include <algorithm>
#include <cstddef>

void DrawPointerBox(void* pixels, int pitch, const MarkedBox& box) {
  const int left = std::min(box.From.X, box.To.X), right = std::max(box.From.X, box.To.X);
  const int top = std::min(box.From.Y, box.To.Y), bottom = std::max(box.From.Y, box.To.Y);
  const auto invert = [&](int x, int y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    row[x] ^= 0x00FFFFFFu;
  };
  // Each pixel of the outline once, also where the box is one pixel wide or high.
  for (int x = left; x <= right; ++x) {
    invert(x, top);
    if (bottom != top) invert(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    invert(left, y);
    if (right != left) invert(right, y);
  }
}
