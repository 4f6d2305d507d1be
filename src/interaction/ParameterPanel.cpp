/*
 * Redraws the parameter values and the formula before each input line, without clearing the
 * screen. The old values are blanked first, then all rows are written again from the current
 * parameters through PanelCursor.
 */
#include "interaction/ParameterPanel.h"

#include <string>

#include "interaction/PanelLine.h"
#include "platform/Bgi.h"
#include "platform/Surface.h"
#include "state/NumberText.h"
#include "state/Zor.h"

namespace {
const char* Word(uint8_t field, const char* on, const char* off) { return IsOn(field) ? on : off; }
}  // namespace

void ShowParameterPanel(Zor& zor) {
  Surface& screen = zor.Screen;
  const ParameterSet& p = zor.Params;
  // Blanks the value column only; labels redraw over themselves unchanged.
  screen.Bar(110, 100, 200, 350);
  screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  screen.SetColor(7);
  zor.PanelCursor = {50, 100};
  screen.OutTextXY(40, 50, "Current Parameters");
  // Labels are padded to nine characters of 8 pixels, so values start at x 122, inside the blanked
  // column. Twelve rows from y 100 end at y 320, above its lower edge.
  const std::string rows[] = {
      "Left:    " + FormatReal(p.Left),
      "Right:   " + FormatReal(p.Right),
      "Top:     " + FormatReal(p.Top),
      "Bottom:  " + FormatReal(p.Bottom),
      "iNvis:   " + FormatCount(p.Invis),
      "Visible: " + FormatCount(p.Visible),
      "Seed:    " + FormatReal(p.Seed),
      "FM:      " + FormatReal(p.FM),
      std::string("Color:   ") + Word(p.Color, "On", "Off"),
      std::string("Grid:    ") + Word(p.Grid, "On", "Off"),
      std::string("Mode:    ") + Word(p.Mode, "Points", "Lines"),
      std::string("Print:   ") + Word(p.Print, "Yes", "No"),
  };
  for (const std::string& row : rows) WritePanelLine(zor, row);
  screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 2);
  screen.OutTextXY(150, 400, "y = x + k*x*(1-(m*x))");
  // Back to size 1, as the input line is typed next and the editor's cells are 8 pixels wide.
  screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
}
