#pragma once

#include <benchmark/benchmark.h>

#include <span>
#include <sstream>
#include <string>

#include "ExploringKeys.h"
#include "RecordingPrinter.h"
#include "diagram/Sweep.h"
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

// A benchmark of a session set up by `lines`, its sweep on `plan`.
using ExploringBench = void (*)(benchmark::State& state, const char* lines, SweepPlan plan);

// Registers `bench` for each diagram on one thread and on two, as
// "<name>/<diagram>/threads:<n>".
inline bool RegisterOnOneAndTwoThreads(const std::string& name, ExploringBench bench,
                                       std::span<const BenchDiagram> diagrams) {
  const SweepLoop lanes = MachinePlan().Loop;
  for (const BenchDiagram& diagram : diagrams)
    for (const int threads : {1, 2})
      benchmark::RegisterBenchmark((name + "/" + diagram.Name + "/threads:" + std::to_string(threads)).c_str(), bench,
                                   diagram.Lines, SweepPlan{threads, lanes})
          ->Unit(benchmark::kMillisecond);
  return true;
}
