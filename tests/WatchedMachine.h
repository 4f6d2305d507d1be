#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "TestMachine.h"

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
  void ForcePlan(std::optional<SweepPlan> plan) { Machine.zor.Plan = plan; }
  // The rest of the keys is dropped: the next read finds the input exhausted.
  void EndInputHere() { Machine.key_stream.seekg(0, std::ios::end); }
  int Run();

  const Zor& State() const { return Machine.zor; }
  Surface& Screen() { return Machine.screen; }
  // Reads made so far, the one that found the input exhausted included.
  int KeyReads() const { return Reads; }
  std::string Out() const { return Machine.out.str(); }
  std::string Log() const { return Machine.log.str(); }
  const std::string& Printed() const { return Machine.printer.Accepted; }

 private:
  TestMachine Machine;
  Watcher OnKeyRead;
  int Reads = 0;
};

// What is wrong with a parameter set that its entry rules should have kept in range;
// empty when nothing is.
std::string ParameterFault(const ParameterSet& params);
