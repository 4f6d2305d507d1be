// zor in the browser: the program runs on the page's thread and hands the page back
// to the browser whenever it waits (Asyncify); in the threaded build it also waits so
// while workers compute its sweeps.
#include <iostream>

#include "hosts/entry/UnexpectedFailure.h"
#include "hosts/keys/ExploringStart.h"
#include "hosts/keys/ZoomTypist.h"
#include "hosts/printer/SinkPrinter.h"
#include "hosts/web/PageBridge.h"
#include "hosts/web/PageMovie.h"
#include "hosts/web/PageOrbit.h"
#include "hosts/web/PagePointing.h"
#include "hosts/web/PageState.h"
#include "hosts/web/WebHost.h"
#include "interaction/Startup.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "state/Zor.h"

int main() try {
  WebDisplay display;
  Surface screen(display);
  WebScreen page(screen);
  screen.SetDrawingHook([&page] { page.WhileDrawing(); });
  WebKeys keys(page);
  WebSpeaker speaker(page);
  WebPrintout printout;
  SinkPrinter printer(printout);
  Platform pc{screen, keys, speaker, printer, std::cout};
  Zor zor(pc);
  ZoomTypist typist(zor, PageViewChange());
  PagePointing pointing(typist);
  keys.SetPointing(pointing);
  PageStartPointing(pointing);
  ExploringStart exploring(zor);
  keys.SetExploring(exploring);
  PageOrbit orbit(zor, typist);
  PageStartOrbit(orbit);
  ShowStateToPage(&zor);
  ShowExploringToPage(&exploring);
  const int code = RunZor(zor);
  ShowExploringToPage(nullptr);
  ShowStateToPage(nullptr);
  std::cout.flush();
  page.Show();
  PageProgramEnded(code);
  return code;
} catch (...) {
  // The page says the program has ended, as after any other end.
  ShowExploringToPage(nullptr);
  ShowStateToPage(nullptr);
  const int code = ReportUnexpectedFailure("zor", std::cerr);
  PageProgramEnded(code);
  return code;
}
