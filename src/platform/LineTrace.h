#pragma once

#include <cstdlib>
#include <utility>

// The one rule for every line, so that lines are reproducible pixel for pixel: traced
// from the end with the smaller y (a horizontal line from its first end), plotting
// both ends. plot(x, y, n) is given each pixel with its number n along the trace, from
// 0, which a dotted pattern counts.
template <class Plot>
void TraceLine(int x1, int y1, int x2, int y2, const Plot& plot) {
  if (y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = std::abs(x2 - x1);
  const int sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1);
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (unsigned n = 0;; ++n) {
    plot(x1, y1, n);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}
