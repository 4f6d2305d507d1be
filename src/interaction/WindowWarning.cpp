/*
 * Tests the diagram's window and, for a bad one, explains the rules until a key is pressed. The
 * caller clears the screen before and after the warning.
 */
#include "interaction/WindowWarning.h"

#include "interaction/PanelLine.h"
#include "platform/Beep.h"
#include "platform/Bgi.h"
#include "platform/Keyboard.h"
#include "platform/Surface.h"
#include "state/Zor.h"

bool WindowIsValid(const ParameterSet& params) { return params.Top > params.Bottom && params.Right > params.Left; }

void ShowWindowWarning(Zor& zor) {
  zor.Screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  zor.Screen.SetColor(15);
  zor.PanelCursor = {150, 100};
  // Beep returns after its wait, so the text is written once the tone has stopped.
  Beep(zor.Pc.Sound);
  for (const char* line :
       {"Warning!  Invalid window coordinates.", " ", "Left must be less than Right.", "Bottom must be less than Top.",
        "Retry with new window coordinates.", " ", "              Press a key...."})
    WritePanelLine(zor, line);
  zor.LastKey = ReadKeyCode(zor.Pc);
}
