#include "diagram/PlotSample.h"

#include "interaction/Rounding.h"
#include "interaction/Zor.h"
#include "platform/Surface.h"

void PlotSample(Zor& zor, double k, double y, int16_t colour) {
  // Colour 0 would be the background; the surface keeps only the low four bits.
  if (colour % 16 == 0) colour = 8;
  const ParameterSet& p = zor.Params;
  const double max_x = zor.MaxX;
  const double max_y = zor.MaxY;
  const double px = ((k - p.Left) * max_x) / (p.Right - p.Left);
  const double py = ((y - p.Bottom) * max_y) / (p.Top - p.Bottom);
  // Tested before rounding, so a value beyond int (or infinite, or NaN) is never converted.
  if (!(px >= 0 && px < max_x && py >= 0 && py < max_y)) return;
  const int x = RoundToInt(px);
  const int row = zor.MaxY - RoundToInt(py);
  Surface& screen = zor.Screen;
  if (zor.FirstPoint) screen.MoveTo(x, row);
  screen.PutPixel(x, row, colour);
  zor.FirstPoint = false;
  if (!IsOn(p.Mode)) {
    screen.SetColor(colour);
    screen.LineTo(x, row);
  }
}
