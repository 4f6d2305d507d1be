/*
 * Draws the dotted screen border and, on request, the grid inside it; both functions leave the
 * line style solid for whatever is drawn next.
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

void DrawFrame(Zor& zor) {
  Surface& screen = zor.Screen;
  screen.SetColor(8);
  SetDotted(screen);
  screen.Line(0, 0, zor.MaxX, 0);
  screen.Line(0, 0, 0, zor.MaxY);
  screen.Line(0, zor.MaxY, zor.MaxX, zor.MaxY);
  screen.Line(zor.MaxX, 0, zor.MaxX, zor.MaxY);
  SetSolid(screen);
}

void DrawGrid(Zor& zor) {
  Surface& screen = zor.Screen;
  DrawFrame(zor);
  // DrawFrame ended with solid lines, so dots are set again; its colour 8 still holds.
  SetDotted(screen);
  // Rounding the step first keeps the lines evenly spaced: 479 / 8 gives 60, the last line at 420.
  const int hy = RoundToInt(static_cast<double>(zor.MaxY) / 8);
  for (int i = 1; i <= 7; ++i) screen.Line(0, i * hy, zor.MaxX, i * hy);
  const int hx = RoundToInt(static_cast<double>(zor.MaxX) / 10);
  for (int i = 1; i <= 9; ++i) screen.Line(i * hx, 0, i * hx, zor.MaxY);
  SetSolid(screen);
}
