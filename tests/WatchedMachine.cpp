/*
 * Wraps a TestMachine so that a watcher runs at each key read, and checks parameter sets against
 * their limits.
 */
#include "WatchedMachine.h"

#include "interaction/Startup.h"

WatchedMachine::WatchedMachine(const std::string& keys, std::optional<uint64_t> printer_capacity) {
  Machine.SetKeys(keys);
  Machine.printer.Capacity = printer_capacity;
  // The callback keeps this, so the object must stay where it was built.
  Machine.on_key_read = [this](int call_number, const Surface&) {
    // Counted before the watcher runs, so KeyReads already includes the current read.
    Reads = call_number + 1;
    if (OnKeyRead) OnKeyRead(call_number);
  };
}

int WatchedMachine::Run() { return RunZor(Machine.zor); }

std::string ParameterFault(const ParameterSet& params) {
  const struct {
    const char* name;
    double value;
    RealLimits range;
  } reals[] = {
      {"Left", params.Left, limits::Left}, {"Right", params.Right, limits::Right},
      {"Top", params.Top, limits::Top},    {"Bottom", params.Bottom, limits::Bottom},
      {"Seed", params.Seed, limits::Seed}, {"FM", params.FM, limits::FM},
  };
  std::string fault;
  // The condition is negated so that NaN, which fails both comparisons, is reported too.
  for (const auto& real : reals)
    if (!(real.value >= real.range.Low && real.value <= real.range.High))
      fault += std::string(real.name) + " " + std::to_string(real.value) + " out of range; ";
  return fault;
}
