#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "hosts/headless/HeadlessPlatform.h"
#include "interaction/Zor.h"

// The program on the headless machine in this process, over a state that a watcher
// sees at every key read: what a soak or a fuzzer needs to check invariants while
// the program runs rather than only at its end.
class WatchedMachine {
 public:
  // Called at every key read, before the code is taken, with the number of the read
  // (from 0). The input is read one byte a call, so it is also the byte's position.
  using Watcher = std::function<void(int call_number)>;

  WatchedMachine(const std::string& keys, std::optional<uint64_t> printer_capacity = std::nullopt);

  void Watch(Watcher watcher) { OnKeyRead = std::move(watcher); }
  // The rest of the keys is dropped: the next read finds the input exhausted.
  void EndInputHere() { Keys.seekg(0, std::ios::end); }
  int Run();

  const Zor& State() const { return zor; }
  Surface& Screen() { return Graphics; }
  // Reads made so far, the one that found the input exhausted included.
  int KeyReads() const { return Reads; }
  std::string Out() const { return OutText.str(); }
  std::string Log() const { return LogText.str(); }
  std::string Printed() const { return PrintedBytes.str(); }

 private:
  std::istringstream Keys;
  std::ostringstream OutText, LogText, PrintedBytes;
  Watcher OnKeyRead;
  int Reads = 0;
  HeadlessDisplay Adapter{AdapterKind::Vga};
  Surface Graphics{Adapter};
  ScriptedKeys Reader;
  LoggedSpeaker Sound{&LogText};
  HeadlessPrinter Printer;
  Platform Pc;
  Zor zor{Pc};
};

// What is wrong with a parameter set that its entry rules should have kept in range;
// empty when nothing is.
std::string ParameterFault(const ParameterSet& params);
