#pragma once

#include <sstream>

#include "RecordingPrinter.h"
#include "hosts/headless/HeadlessPlatform.h"
#include "interaction/ParameterSet.h"
#include "interaction/Zor.h"

// The program's state with the default parameters over a machine whose screen a
// test paints. Its printer records everything, unless another port is given.
struct PrintBench {
  explicit PrintBench(PrinterPort* port = nullptr) : pc{screen, keys, speaker, port ? *port : printer, out} {
    LoadDefaults(zor.Params);
  }

  HeadlessDisplay display{AdapterKind::Vga};
  Surface screen{display};
  std::istringstream no_keys;
  ScriptedKeys keys{no_keys, screen, nullptr, nullptr};
  std::ostringstream sound_log;  // tone, wait and silence lines
  LoggedSpeaker speaker{&sound_log};
  RecordingPrinter printer;
  std::ostringstream out;
  Platform pc;
  Zor zor{pc};
};

inline constexpr const char* OneBeep = "tone 200\nwait 200\nsilence\n";
