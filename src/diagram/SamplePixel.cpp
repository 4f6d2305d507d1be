/*
 * Maps parameter values to pixel columns and orbit values to raster rows, using a window computed
 * once by WindowOf.
 */
#include "diagram/SamplePixel.h"

#include "state/ParameterSet.h"
#include "state/Rounding.h"

SampleWindow WindowOf(const ParameterSet& params, int16_t max_x, int16_t max_y) {
  return {params.Left,
          params.Right - params.Left,
          params.Bottom,
          params.Top - params.Bottom,
          static_cast<double>(max_x),
          static_cast<double>(max_y),
          static_cast<uint16_t>(max_y + 1)};
}

int ColumnOf(const SampleWindow& window, double k) {
  const double px = ((k - window.Left) * window.MaxX) / window.Width;
  // Tested before rounding, so a value beyond int (or NaN) is never converted.
  if (!(px >= 0 && px < window.MaxX)) return -1;
  return RoundToInt(px);
}

double RowPosition(const SampleWindow& window, double y) { return ((y - window.Bottom) * window.MaxY) / window.Height; }

uint16_t RowOf(const SampleWindow& window, double y) {
  const double py = RowPosition(window, y);
  // Written as a negated test so that a NaN also gives NoRow.
  if (!(py >= 0 && py < window.MaxY)) return window.NoRow;
  // Rows count downward from the top: with MaxY 479, py 0 gives row 479 and py 478.6 rounds to
  // 479, giving row 0.
  return static_cast<uint16_t>(static_cast<int>(window.MaxY) - RoundToInt(py));
}
