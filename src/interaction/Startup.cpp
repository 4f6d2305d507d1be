/*
 * Starts graphics, loads the default parameters, then alternates between the title screen and the
 * command screen. A failed start and a quit from the title both throw ProgramEnd, which RunZor
 * turns into the exit code, so the steps between need no status to pass back. Other exceptions go
 * on to the caller.
 */
#include "interaction/Startup.h"

#include <ostream>
#include <string_view>

#include "interaction/CommandLoop.h"
#include "interaction/TitleScreen.h"
#include "platform/Bgi.h"
#include "platform/Keyboard.h"
#include "platform/ProgramEnd.h"
#include "platform/Surface.h"
#include "state/Zor.h"

namespace {

// A start-up failure is a failure to whoever started the program (a launcher, a
// script, a service manager), so it ends with 1, not with the 0 of a normal end.
[[noreturn]] void EndWithMessage(Zor& zor, std::string_view message) {
  zor.Pc.Out << message << '\n' << std::flush;
  throw ProgramEnd{1};
}

void StartUp(Zor& zor) {
  Surface& screen = zor.Screen;
  if (screen.RegisterBGIdriver() < 0) EndWithMessage(zor, "Graphics driver error.");
  int16_t graph_driver = bgi::Detect;
  int16_t graph_mode = 0;
  screen.InitGraph(graph_driver, graph_mode, "");
  // InitGraph replaces Detect with the driver and mode it chose; only VGA in its high mode goes
  // on.
  if (graph_driver != bgi::Vga || graph_mode != bgi::VgaHi) {
    screen.CloseGraph();
    EndWithMessage(zor, "Graphics initialization failed.  This program requires VGA.");
  }
  if (screen.GraphResult() != bgi::grOk) EndWithMessage(zor, "Error in graphics initialization.");
  zor.MaxX = screen.GetMaxX();
  zor.MaxY = screen.GetMaxY();
  screen.SetFillStyle(bgi::SolidFill, 0);
  screen.SetWriteMode(bgi::CopyPut);
  // Loaded once here, so changed parameters survive a return to the title screen.
  LoadDefaults(zor.Params);
}

}  // namespace

void MainLoop(Zor& zor) {
  for (;;) {
    ShowTitleScreen(zor);
    zor.LastKey = ReadKeyCode(zor.Pc);
    if (zor.LastKey == 'Q' || zor.LastKey == 'q') {
      zor.Screen.CloseGraph();
      throw ProgramEnd{0};
    }
    CommandLoop(zor);
  }
}

int RunZor(Platform& pc) {
  Zor zor(pc);
  return RunZor(zor);
}

int RunZor(Zor& zor) {
  try {
    StartUp(zor);
    MainLoop(zor);
  } catch (const ProgramEnd& end) {
    return end.ExitCode;
  }
  return 0;
}
