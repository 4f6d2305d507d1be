#pragma once

#include <sstream>

#include "ExploringKeys.h"
#include "RecordingPrinter.h"
#include "hosts/headless/HeadlessPlatform.h"
#include "interaction/Startup.h"
#include "platform/Surface.h"
#include "state/SweepPlan.h"

// The program on the headless machine, its sweep on `plan`, reading `keys` to their end.
inline void RunExploring(ExploringKeys& keys, SweepPlan plan) {
  HeadlessDisplay display{AdapterKind::Vga};
  Surface screen{display};
  LoggedSpeaker speaker{nullptr};
  RecordingPrinter printer;
  std::ostringstream out;
  Platform pc{screen, keys, speaker, printer, out};
  Zor zor{pc};
  zor.Plan = plan;
  keys.Explore(zor);
  RunZor(zor);
}
