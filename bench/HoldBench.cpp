// Frames a second of a held zoom, through the program: at each diagram on view the
// host types the window for the next display frame (16 ms further into the hold, at
// the screen's centre), and the program reads its keys and draws it.
#include <benchmark/benchmark.h>

#include <vector>

#include "ExploringKeys.h"
#include "HeadlessProgram.h"

namespace {

constexpr uint64_t DisplayFrame_ms = 16;

void BM_HeldZoom(benchmark::State& state, const char* lines, SweepPlan plan) {
  // In for a while, then out as long, and so on, never near the deepest zoom.
  constexpr uint64_t Leg_ms = 8000;
  uint64_t now_ms = 0, leg_start_ms = 0;
  HoldWay way = HoldWay::Out;
  ExploringKeys keys(lines, ViewChange::Glide, [&](ZoomTypist& typist) -> std::vector<uint8_t> {
    if (!typist.Holding() || now_ms - leg_start_ms >= Leg_ms) {
      typist.Release(way, now_ms);
      way = way == HoldWay::In ? HoldWay::Out : HoldWay::In;
      typist.Press({320, 240}, way, now_ms);
      leg_start_ms = now_ms += HoldStill_ms;
      typist.Type(now_ms);
    }
    if (!state.KeepRunning()) return {};
    now_ms += DisplayFrame_ms;
    return typist.Type(now_ms);
  });
  RunExploring(keys, plan);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

constexpr BenchDiagram HeldDiagrams[] = {
    {"V1000_points_colour", " V=1000\rN=1000\rC\rI\r"},
    {"V1000_lines_colour", " V=1000\rN=1000\rC\rM\rI\r"},
    {"heaviest_chaotic_points_colour", " L=2.9\rV=32767\rN=32767\rC\rI\r"},
    {"heaviest_chaotic_lines_colour", " L=2.9\rV=32767\rN=32767\rC\rM\rI\r"},
};

const bool Registered = RegisterOnOneAndTwoThreads("BM_HeldZoom", BM_HeldZoom, HeldDiagrams);

}  // namespace
