/*
 * Clears the view port before the command panel is shown.
 */
#include "diagram/RunDiagram.h"

#include "interaction/CommandPanel.h"
#include "interaction/Zor.h"
#include "platform/Surface.h"

void RunDiagram(Zor& zor) {
  zor.Screen.ClearViewPort();
  ShowCommandPanel(zor);
}
