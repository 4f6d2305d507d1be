/*
 * Steps the parameter from Left towards Right, one step per pixel column, iterates the map from
 * Seed in each, and plots the visible iterates straight to the surface, joined by lines when Mode
 * is off.
 */
#include "diagram/ReferenceSweep.h"

#include <cmath>

#include "platform/Surface.h"
#include "state/Zor.h"

void ReferenceSweep(Zor& zor) {
  const ParameterSet& p = zor.Params;
  Surface& screen = zor.Screen;
  zor.FirstPoint = true;
  const double step = (p.Right - p.Left) / zor.MaxX;
  for (int col = 0; col <= zor.MaxX; ++col) {
    const double k = col * step + p.Left;
    double y = p.Seed;
    for (int i = 1; i <= p.Invis; ++i) y = (k * y) * (1 - p.FM * y) + y;
    for (int n = 1; n <= p.Visible; ++n) {
      int colour = IsOn(p.Color) ? n : 7;
      if (colour % 16 == 0) colour = 8;
      const double px = ((k - p.Left) * zor.MaxX) / (p.Right - p.Left);
      const double py = ((y - p.Bottom) * zor.MaxY) / (p.Top - p.Bottom);
      // A NaN or infinite position fails these comparisons, so it never reaches the conversion to
      // int.
      if (px >= 0 && px < zor.MaxX && py >= 0 && py < zor.MaxY) {
        const int x = static_cast<int>(std::round(px));
        const int row = zor.MaxY - static_cast<int>(std::round(py));
        if (zor.FirstPoint) screen.MoveTo(x, row);
        screen.PutPixel(x, row, colour);
        zor.FirstPoint = false;
        if (!IsOn(p.Mode)) {
          screen.SetColor(colour);
          screen.LineTo(x, row);
        }
      }
      // The step follows the plotting, so with Invis 0 the first value plotted is Seed itself.
      y = (k * y) * (1 - p.FM * y) + y;
    }
  }
}
