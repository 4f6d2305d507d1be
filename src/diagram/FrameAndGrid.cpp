/*
 * Draws the dotted border and grid in colour 8, switching the surface's line style to dotted and
 * back to solid around each set of lines.
 */
#include "diagram/FrameAndGrid.h"

#include "platform/Bgi.h"
#include "platform/Surface.h"
#include "state/Rounding.h"
#include "state/Zor.h"

namespace {
constexpr uint16_t DottedPattern = 0x1111;

void SetDotted(Surface& screen) { screen.SetLineStyle(bgi::UserBitLn, DottedPattern, bgi::NormWidth); }
void SetSolid(Surface& screen) { screen.SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth); }
}  // namespace

void DrawFrame(Zor& zor) { DrawFrame(zor.Screen, zor.MaxX, zor.MaxY); }

void DrawFrame(Surface& screen, int16_t max_x, int16_t max_y) {
  screen.SetColor(8);
  SetDotted(screen);
  screen.Line(0, 0, max_x, 0);
  screen.Line(0, 0, 0, max_y);
  screen.Line(0, max_y, max_x, max_y);
  screen.Line(max_x, 0, max_x, max_y);
  SetSolid(screen);
}

void DrawGrid(Zor& zor) { DrawGrid(zor.Screen, zor.MaxX, zor.MaxY); }

void DrawGrid(Surface& screen, int16_t max_x, int16_t max_y) {
  DrawFrame(screen, max_x, max_y);
  // DrawFrame ends in the solid style, so dotted has to be set again.
  SetDotted(screen);
  const int hy = RoundToInt(static_cast<double>(max_y) / 8);
  for (int i = 1; i <= 7; ++i) screen.Line(0, i * hy, max_x, i * hy);
  const int hx = RoundToInt(static_cast<double>(max_x) / 10);
  for (int i = 1; i <= 9; ++i) screen.Line(i * hx, 0, i * hx, max_y);
  SetSolid(screen);
}
