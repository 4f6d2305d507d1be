/*
 * Turns a box dragged over the diagram, or a step back, into the keys that type a window. Zoom
 * moves both corners onto the screen, reads their values off the window in Program.Params and
 * stacks that window in Earlier, from which Back takes it again. When either gives no keys,
 * Earlier stays as it was.
 */
#include "hosts/keys/ZoomTypist.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "hosts/keys/TypedText.h"
#include "state/Zor.h"

namespace {
DiagramWindow WindowOf(const ParameterSet& params) { return {params.Left, params.Right, params.Top, params.Bottom}; }

void Append(std::vector<uint8_t>& keys, const std::string& line) {
  const std::vector<uint8_t> typed = KeysOfLine(line);
  keys.insert(keys.end(), typed.begin(), typed.end());
}
}  // namespace

bool ZoomTypist::Pointable() const { return Program.DiagramOnView; }

ScreenPixel ZoomTypist::OnScreen(ScreenPixel pixel) const {
  return {std::clamp<int>(pixel.X, 0, Program.MaxX), std::clamp<int>(pixel.Y, 0, Program.MaxY)};
}

std::vector<uint8_t> ZoomTypist::Zoom(ScreenPixel press, ScreenPixel release) {
  if (!Pointable()) return {};
  const ScreenPixel a = OnScreen(press), b = OnScreen(release);
  // Adding 1 counts both corner pixels: columns 10 and 13 make a box 4 wide, which passes, while
  // 10 and 12 make 3.
  if (std::abs(a.X - b.X) + 1 < SmallestZoomBox_px || std::abs(a.Y - b.Y) + 1 < SmallestZoomBox_px) return {};
  const DiagramWindow drawn = WindowOf(Program.Params);
  Earlier.push_back(drawn);
  return KeysOfWindow(WindowOfBox(drawn, Program.MaxX, Program.MaxY, a, b));
}

std::vector<uint8_t> ZoomTypist::Back() {
  if (!Pointable() || Earlier.empty()) return {};
  const DiagramWindow earlier = Earlier.back();
  Earlier.pop_back();
  return KeysOfWindow(earlier);
}

// The sweep's own arithmetic for a column's k, in its order; rows by the same rule
// upwards from Bottom.
DiagramWindow WindowOfBox(const DiagramWindow& drawn, int16_t max_x, int16_t max_y, ScreenPixel a, ScreenPixel b) {
  const double step = (drawn.Right - drawn.Left) / static_cast<double>(max_x);
  const auto k_of = [&](int col) { return static_cast<double>(col) * step + drawn.Left; };
  // Row 0 gives Top and row max_y gives Bottom: with Bottom 0, Top 4 and max_y 400, row 100 gives
  // 300 * 4 / 400 = 3.
  const auto y_of = [&](int row) {
    return drawn.Bottom + static_cast<double>(max_y - row) * (drawn.Top - drawn.Bottom) / static_cast<double>(max_y);
  };
  // Sorting the corners lets a drag run in any direction; the smaller row is the upper edge.
  return {k_of(std::min(a.X, b.X)), k_of(std::max(a.X, b.X)), y_of(std::min(a.Y, b.Y)), y_of(std::max(a.Y, b.Y))};
}

std::vector<uint8_t> KeysOfWindow(const DiagramWindow& window) {
  std::vector<uint8_t> keys{EnterKey};
  Append(keys, "L=" + RealText(window.Left));
  Append(keys, "R=" + RealText(window.Right));
  Append(keys, "T=" + RealText(window.Top));
  Append(keys, "B=" + RealText(window.Bottom));
  Append(keys, "I");
  return keys;
}
