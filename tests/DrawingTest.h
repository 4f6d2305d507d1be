#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "interaction/Zor.h"
#include "platform/Bgi.h"

// A started graphics screen with the default parameters, for drawing routines alone.
// Keys come from SetKeys; the screen is kept at every key read, and the key and
// speaker events are logged as the headless host logs them.
class DrawingTest : public testing::Test {
 protected:
  void SetUp() override {
    int16_t driver = bgi::Detect, mode = 0;
    screen.InitGraph(driver, mode, "");
    zor.MaxX = screen.GetMaxX();
    zor.MaxY = screen.GetMaxY();
    LoadDefaults(zor.Params);
  }

  void SetKeys(const std::string& codes) {
    key_stream.clear();
    key_stream.str(codes);
  }

  HeadlessDisplay display{AdapterKind::Vga};
  Surface screen{display};
  std::istringstream key_stream;
  std::ostringstream out;
  std::ostringstream log;
  std::ostringstream printed;
  std::vector<Surface::Pixels> screens;
  ScriptedKeys keys{key_stream, screen, [this](int, const Surface& shown) { screens.push_back(shown.Screen()); },
                    &log};
  LoggedSpeaker speaker{&log};
  HeadlessPrinter printer{&printed, 0x90, std::nullopt};
  Platform pc{screen, keys, speaker, printer, out};
  Zor zor{pc};
};
