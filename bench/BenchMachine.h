/*
 * Wires headless devices into one program state; its constructor opens the screen, then copies the
 * screen's limits and loads the parameters, so a benchmark can draw at once.
 */
#pragma once

#include <sstream>

#include "hosts/headless/HeadlessPlatform.h"
#include "interaction/Zor.h"
#include "platform/Bgi.h"

// A started screen with the default parameters; nothing is read, heard or printed.
struct Machine {
  Machine() {
    int16_t driver = bgi::Detect, mode = 0;
    Screen.InitGraph(driver, mode, "");
    State.MaxX = Screen.GetMaxX();
    State.MaxY = Screen.GetMaxY();
    LoadDefaults(State.Params);
  }

  // Members are built in declaration order, so each must stay below those it is given.
  HeadlessDisplay Display{AdapterKind::Vga};
  Surface Screen{Display};
  std::istringstream NoKeys;
  std::ostringstream Out;
  ScriptedKeys Keys{NoKeys, Screen, nullptr, nullptr};
  LoggedSpeaker Sound{nullptr};
  HeadlessPrinter Printer{nullptr, 0x90, std::nullopt};
  Platform Pc{Screen, Keys, Sound, Printer, Out};
  Zor State{Pc};
};
