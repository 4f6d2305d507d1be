/*
 * Draws the title at text size 2, then the command list and prompt at size 1 through the shared
 * PanelCursor.
 */
#include "interaction/CommandPanel.h"

#include "interaction/PanelLine.h"
#include "platform/Bgi.h"
#include "platform/Surface.h"
#include "state/MakerNotice.h"
#include "state/Zor.h"

void ShowCommandPanel(Zor& zor) {
  Surface& screen = zor.Screen;
  screen.SetColor(3);
  screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 2);
  screen.OutTextXY(320, 80, "ZOR 1.0");
  screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  screen.OutTextXY(320, 110, MakerNotice);
  // Eight lines, 20 pixels apart, end at y 290, so the input line at y 310 comes next.
  zor.PanelCursor = {320, 150};
  screen.SetColor(15);
  for (const char* line : {"Commands:", " ", "Defaults", "Iterate", "Quit", " ",
                           "Enter a command or new parameter : ", " parameter=value"})
    WritePanelLine(zor, line);
}
