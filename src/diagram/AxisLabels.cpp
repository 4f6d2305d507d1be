/*
 * Labels the inner grid lines, nine along k and seven along y, leaving the window's edges bare;
 * the overload for Zor only passes its screen, parameters and size on.
 */
#include "diagram/AxisLabels.h"

#include "platform/Bgi.h"
#include "platform/Surface.h"
#include "state/NumberText.h"
#include "state/Rounding.h"
#include "state/Zor.h"

void DrawAxisLabels(Zor& zor) { DrawAxisLabels(zor.Screen, zor.Params, zor.MaxX, zor.MaxY); }

void DrawAxisLabels(Surface& screen, const ParameterSet& p, int16_t max_x, int16_t max_y) {
  const double dk = (p.Right - p.Left) / 10;
  const double dy = (p.Top - p.Bottom) / 8;
  screen.SetColor(15);
  // Label positions are rounded after the multiplication, unlike the grid lines.
  for (int i = 1; i <= 9; ++i) {
    const double value = i * dk + p.Left;
    // With max_x 639, i = 1 gives 63.9, rounded to 64, plus 11: x = 75.
    screen.MoveTo(RoundToInt((static_cast<double>(max_x) / 10) * i) + 11, 0);
    screen.SetTextStyle(bgi::DefaultFont, bgi::VertDir, 1);
    screen.OutText(FormatReal(value));
  }
  for (int j = 1; j <= 7; ++j) {
    // Rows grow downwards, so values count down from Top.
    const double value = p.Top - j * dy;
    screen.MoveTo(0, RoundToInt((static_cast<double>(max_y) / 8) * j) - 8);
    screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    screen.OutText(FormatReal(value));
  }
}
