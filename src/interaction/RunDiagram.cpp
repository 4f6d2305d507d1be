#include "interaction/RunDiagram.h"

#include "diagram/AxisLabels.h"
#include "diagram/FrameAndGrid.h"
#include "diagram/Sweep.h"
#include "interaction/CommandPanel.h"
#include "interaction/WindowWarning.h"
#include "platform/Keyboard.h"
#include "platform/Surface.h"
#include "printout/PrintDiagram.h"
#include "state/Zor.h"

namespace {
// The diagram view: stays until a key, printing once more on P.
void ShowDiagram(Zor& zor) {
  const ParameterSet& p = zor.Params;
  zor.DiagramDrawing = true;
  DrawFrame(zor);
  if (IsOn(p.Grid)) DrawGrid(zor);
  Sweep(zor);
  // Labels go on top of the samples.
  if (IsOn(p.Grid)) DrawAxisLabels(zor);
  zor.DiagramDrawing = false;
  if (IsOn(p.Print)) PrintDiagram(zor);
  zor.DiagramOnView = true;
  zor.LastKey = ReadKeyCode(zor.Pc);
  zor.DiagramOnView = false;
  if (zor.LastKey == 'P' || zor.LastKey == 'p') PrintDiagram(zor);
}
}  // namespace

void RunDiagram(Zor& zor) {
  // Cleared first, so the warning too starts from an empty screen.
  zor.Screen.ClearViewPort();
  if (WindowIsValid(zor.Params))
    ShowDiagram(zor);
  else
    ShowWindowWarning(zor);
  zor.Screen.ClearViewPort();
  ShowCommandPanel(zor);
}
