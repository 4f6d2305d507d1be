/*
 * Draws the title text over the grid, centred on half of MaxX, so start-up must have set that
 * first. Justification is shared screen state and goes back to left and top at the end, because
 * the panels place text by its left edge.
 */
#include "interaction/TitleScreen.h"

#include "diagram/FrameAndGrid.h"
#include "platform/Bgi.h"
#include "platform/Surface.h"
#include "state/MakerNotice.h"
#include "state/Zor.h"

void ShowTitleScreen(Zor& zor) {
  Surface& screen = zor.Screen;
  screen.ClearViewPort();
  DrawGrid(zor);
  screen.SetColor(3);
  screen.SetTextJustify(bgi::CenterText, bgi::CenterText);
  const int x = zor.MaxX / 2;
  screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 2);
  screen.OutTextXY(x, 140, "ZOR 1.0");
  screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  screen.OutTextXY(x, 170, "An Experiment in Bifurcation");
  screen.OutTextXY(x, 190, MakerNotice);
  screen.OutTextXY(x, 220, "Press any key or 'Q' to quit.");
  // Every later screen relies on this state.
  screen.SetColor(7);
  screen.SetTextJustify(bgi::LeftText, bgi::TopText);
}
