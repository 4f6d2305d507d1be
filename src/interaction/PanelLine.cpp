/*
 * Places each row from PanelCursor, not the screen's own position, so other drawing cannot shift
 * it.
 */
#include "interaction/PanelLine.h"

#include "platform/Surface.h"
#include "state/Zor.h"

void WritePanelLine(Zor& zor, std::string_view text) {
  zor.Screen.MoveTo(zor.PanelCursor.X, zor.PanelCursor.Y);
  zor.Screen.OutText(text);
  zor.PanelCursor.Y = static_cast<int16_t>(zor.PanelCursor.Y + 20);
}
