/*
 * Iterates the map column by column and plots each visible value at once, on the zor's screen or
 * any other canvas. FirstPoint is shared with the caller and is reset at the start of a sweep, not
 * of a column, so in line mode one polyline runs on across columns.
 */
#include "diagram/ReferenceSweep.h"

#include <cmath>

#include "diagram/SweepCanvas.h"
#include "state/Zor.h"

void ReferenceSweep(Zor& zor) {
  ScreenCanvas canvas(zor.Screen);
  ReferenceSweep({zor.Params, zor.MaxX, zor.MaxY, canvas, zor.FirstPoint});
}

void ReferenceSweep(const SweepTarget& target) {
  const ParameterSet& p = target.Params;
  SweepCanvas& canvas = target.Canvas;
  const int max_x = target.MaxX;
  const int max_y = target.MaxY;
  target.FirstPoint = true;
  const double step = (p.Right - p.Left) / max_x;
  for (int col = 0; col <= max_x; ++col) {
    const double k = col * step + p.Left;
    double y = p.Seed;
    for (int i = 1; i <= p.Invis; ++i) y = (k * y) * (1 - p.FM * y) + y;
    for (int n = 1; n <= p.Visible; ++n) {
      int colour = IsOn(p.Color) ? n : 7;
      // Multiples of 16 would leave 0 in the low four bits: n = 32 is drawn in 8.
      if (colour % 16 == 0) colour = 8;
      const double px = ((k - p.Left) * max_x) / (p.Right - p.Left);
      const double py = ((y - p.Bottom) * max_y) / (p.Top - p.Bottom);
      // An infinite or NaN position fails here, before the conversion to int.
      if (px >= 0 && px < max_x && py >= 0 && py < max_y) {
        const int x = static_cast<int>(std::round(px));
        const int row = max_y - static_cast<int>(std::round(py));
        if (target.FirstPoint) canvas.MoveTo(x, row);
        canvas.PutPixel(x, row, colour);
        target.FirstPoint = false;
        if (!IsOn(p.Mode)) {
          canvas.SetColor(colour);
          canvas.LineTo(x, row);
        }
      }
      y = (k * y) * (1 - p.FM * y) + y;
    }
  }
}
