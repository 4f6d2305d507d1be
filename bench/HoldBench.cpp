// Frames a second of a held zoom, through the program: at each diagram on view the
// host types the window for the next display frame (16 ms further into the hold, at
// the screen's centre), and the program reads its keys and draws it.
#include <benchmark/benchmark.h>

#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "RecordingPrinter.h"
#include "diagram/Sweep.h"
#include "hosts/headless/HeadlessPlatform.h"
#include "hosts/keys/ZoomTypist.h"
#include "interaction/Startup.h"
#include "platform/Keyboard.h"
#include "platform/Surface.h"
#include "state/Zor.h"

namespace {

constexpr uint64_t DisplayFrame_ms = 16;

class HoldingKeys final : public KeyReader {
 public:
  HoldingKeys(const std::string& lines, benchmark::State& state) : Keys(lines.begin(), lines.end()), State(state) {}
  void Explore(const Zor& program) {
    Program = &program;
    Typist.emplace(program, ViewChange::Glide);
  }

  KeyEvent ReadKeyCode() override {
    if (Keys.empty() && Program->DiagramOnView) {
      if (!Typist->Holding()) {
        Typist->Press({320, 240}, HoldWay::In, 0);
        Now_ms = HoldStill_ms;
        Typist->Type(Now_ms);
      }
      if (State.KeepRunning()) {
        Now_ms += DisplayFrame_ms;
        const std::vector<uint8_t> typed = Typist->Type(Now_ms);
        Keys.insert(Keys.end(), typed.begin(), typed.end());
      }
    }
    if (Keys.empty()) return {KeyKind::CtrlBreak, 0};
    const uint8_t code = Keys.front();
    Keys.pop_front();
    return {KeyKind::Code, code};
  }

 private:
  std::deque<uint8_t> Keys;
  benchmark::State& State;
  const Zor* Program = nullptr;
  std::optional<ZoomTypist> Typist;
  uint64_t Now_ms = 0;
};

void BM_HeldZoom(benchmark::State& state, const char* lines, SweepPlan plan) {
  HeadlessDisplay display{AdapterKind::Vga};
  Surface screen{display};
  HoldingKeys keys(lines, state);
  LoggedSpeaker speaker{nullptr};
  RecordingPrinter printer;
  std::ostringstream out;
  Platform pc{screen, keys, speaker, printer, out};
  Zor zor{pc};
  zor.Plan = plan;
  keys.Explore(zor);
  RunZor(zor);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

struct HeldDiagram {
  const char* Name;
  const char* Lines;
};
constexpr HeldDiagram HeldDiagrams[] = {
    {"V1000_points_colour", " V=1000\rN=1000\rC\rI\r"},
    {"V1000_lines_colour", " V=1000\rN=1000\rC\rM\rI\r"},
    {"heaviest_chaotic_points_colour", " L=2.9\rV=32767\rN=32767\rC\rI\r"},
    {"heaviest_chaotic_lines_colour", " L=2.9\rV=32767\rN=32767\rC\rM\rI\r"},
};

// Each diagram on one thread and on two.
const bool Registered = [] {
  const SweepLoop lanes = MachinePlan().Loop;
  for (const HeldDiagram& diagram : HeldDiagrams)
    for (const int threads : {1, 2})
      benchmark::RegisterBenchmark(
          ("BM_HeldZoom/" + std::string(diagram.Name) + "/threads:" + std::to_string(threads)).c_str(), BM_HeldZoom,
          diagram.Lines, SweepPlan{threads, lanes})
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
