#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "RecordingPrinter.h"
#include "hosts/headless/HeadlessPlatform.h"
#include "platform/Bgi.h"
#include "state/ParameterSet.h"
#include "state/Zor.h"

// The headless platform's parts in this process, with the default parameters: what
// tests drive the program's routines on. Keys come from SetKeys; key reads and the
// speaker are logged as the headless host logs them; the printer records what it
// gets, unless another port is given.
struct TestMachine {
  explicit TestMachine(PrinterPort* port = nullptr) : pc{screen, keys, speaker, port ? *port : printer, out} {
    LoadDefaults(zor.Params);
  }

  // What start-up does before the first screen, for routines that draw on their own.
  void StartGraphics() {
    int16_t driver = bgi::Detect, mode = 0;
    screen.InitGraph(driver, mode, "");
    zor.MaxX = screen.GetMaxX();
    zor.MaxY = screen.GetMaxY();
  }

  void SetKeys(const std::string& codes) {
    key_stream.clear();
    key_stream.str(codes);
  }

  // A gesture made while the next diagram is drawn, the one before no longer on view;
  // it is on view again afterwards.
  void WhileDrawing(const std::function<void()>& gesture) {
    zor.DiagramOnView = false;
    zor.DiagramDrawing = true;
    gesture();
    zor.DiagramDrawing = false;
    zor.DiagramOnView = true;
  }

  HeadlessDisplay display{AdapterKind::Vga};
  Surface screen{display};
  std::istringstream key_stream;
  std::ostringstream log;  // key, tone, wait and silence lines
  KeyReadObserver on_key_read;
  ScriptedKeys keys{key_stream, screen,
                    [this](int call_number, const Surface& shown) {
                      if (on_key_read) on_key_read(call_number, shown);
                    },
                    &log};
  LoggedSpeaker speaker{&log};
  RecordingPrinter printer;
  std::ostringstream out;
  Platform pc;
  Zor zor{pc};
};
