#pragma once

#include <cstdint>

#include "platform/Surface.h"

struct ParameterSet;

// The tallest raster a sweep draws into: eight screens.
constexpr int MostRasterRows = 8 * Surface::Height;

// Where samples land: the window and the raster, fixed for one sweep.
struct SampleWindow {
  double Left;
  double Width;  // Right - Left
  double Bottom;
  double Height;  // Top - Bottom
  double MaxX;
  double MaxY;
  uint16_t NoRow;  // MaxY + 1, the row past the raster's last
};

SampleWindow WindowOf(const ParameterSet& params, int16_t max_x, int16_t max_y);

// The k of column col (0 to max_x) of a sweep from left to right, in the sweep's own order.
inline double ColumnK(double left, double right, int col, int16_t max_x) {
  const double step = (right - left) / static_cast<double>(max_x);
  return col * step + left;
}

// The pixel column of parameter k, or -1 when its samples fall outside the window.
int ColumnOf(const SampleWindow& window, double k);

// Where value y falls between the window's bottom (0) and top (MaxY), before rounding.
double RowPosition(const SampleWindow& window, double y);

// The raster row of value y, or the window's NoRow when it falls outside the window.
uint16_t RowOf(const SampleWindow& window, double y);

// The colour the screen keeps for the n-th plotted iterate of a column (from 1).
inline uint8_t SampleColour(int n, bool coloured) {
  if (!coloured) return 7;
  // Colour 0 would be the background; the screen keeps only the low four bits.
  const int low = n % 16;
  return static_cast<uint8_t>(low == 0 ? 8 : low);
}
