/*
 * Writes the window's values beside the inner grid positions, nine vertical labels along the top
 * and seven horizontal ones down the left edge.
 */
#include "diagram/AxisLabels.h"

#include "platform/Bgi.h"
#include "platform/Surface.h"
#include "state/NumberText.h"
#include "state/Rounding.h"
#include "state/Zor.h"

void DrawAxisLabels(Zor& zor) {
  Surface& screen = zor.Screen;
  const ParameterSet& p = zor.Params;
  const double dk = (p.Right - p.Left) / 10;
  const double dy = (p.Top - p.Bottom) / 8;
  screen.SetColor(15);
  // Label positions are rounded after the multiplication, unlike the grid lines.
  for (int i = 1; i <= 9; ++i) {
    const double value = i * dk + p.Left;
    // With MaxX 639, i = 9 gives 575.1, so x is 575 + 11 = 586.
    screen.MoveTo(RoundToInt((static_cast<double>(zor.MaxX) / 10) * i) + 11, 0);
    screen.SetTextStyle(bgi::DefaultFont, bgi::VertDir, 1);
    screen.OutText(FormatReal(value));
  }
  for (int j = 1; j <= 7; ++j) {
    // Rows grow downward, so values step down from Top.
    const double value = p.Top - j * dy;
    screen.MoveTo(0, RoundToInt((static_cast<double>(zor.MaxY) / 8) * j) - 8);
    screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    screen.OutText(FormatReal(value));
  }
}
