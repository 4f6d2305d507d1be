// Times a wheel notch through the program, and the heaviest diagrams in the browser
// with the sweep and with the plain column loop compiled into this same module, and
// prints the medians and ratios (scripts/web bench opens the page and reads them). Each
// run's pixels must be the plain loop's. The one place of the web host that calls the
// plain loop. Then the heaviest chaotic diagrams on one thread, two and every core, each
// thread count's pixels the same as one thread's, and the orbit panel.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <vector>

#include "Median.h"
#include "NotchingKeys.h"
#include "OrbitBench.h"
#include "diagram/FrameAndGrid.h"
#include "diagram/ReferenceSweep.h"
#include "diagram/Sweep.h"
#include "hosts/web/WebHost.h"
#include "interaction/Startup.h"
#include "platform/Bgi.h"
#include "platform/Keyboard.h"
#include "platform/PrinterPort.h"
#include "platform/Speaker.h"
#include "platform/Surface.h"
#include "state/ParameterSet.h"
#include "state/Zor.h"

namespace {

// Drawing a diagram reads no key, makes no sound and prints nothing.
struct NoDevices final : KeyReader, Speaker, PrinterPort {
  KeyEvent ReadKeyCode() override { return {KeyKind::CtrlBreak, 0}; }
  void StartTone(int) override {}
  void StopTone() override {}
  void WaitMilliseconds(int) override {}
  uint8_t ReadPrinterStatus(int) override { return 0; }
  uint8_t WritePrinterByte(int, uint8_t) override { return 0; }
  void EndJob(JobOutcome) override {}
};

struct Machine {
  Machine() {
    int16_t driver = bgi::Detect, mode = 0;
    screen.InitGraph(driver, mode, "");
    zor.MaxX = screen.GetMaxX();
    zor.MaxY = screen.GetMaxY();
  }
  WebDisplay display;
  Surface screen{display};
  NoDevices devices;
  std::ostringstream out;
  Platform pc{screen, devices, devices, devices, out};
  Zor zor{pc};
};

// The diagram as ITERATE draws it: cleared screen, frame, then every column.
double Draw(Machine& machine, const std::function<void(Zor&)>& sweep) {
  const double start_ms = emscripten_get_now();
  machine.screen.ClearViewPort();
  DrawFrame(machine.zor);
  sweep(machine.zor);
  return emscripten_get_now() - start_ms;
}

// The heaviest diagram of a mode (0 lines, 1 points) in colour, from k = `left` on.
void SetHeaviest(Machine& machine, uint8_t mode, double left) {
  LoadDefaults(machine.zor.Params);
  machine.zor.Params.Invis = machine.zor.Params.Visible = 32767;
  machine.zor.Params.Color = 1;
  machine.zor.Params.Mode = mode;
  machine.zor.Params.Left = left;
}

bool TimeDiagram(const char* name, uint8_t mode, int sweep_runs, int plain_runs) {
  Machine sweep_machine, plain_machine;
  for (Machine* machine : {&sweep_machine, &plain_machine}) SetHeaviest(*machine, mode, 0.0);
  std::vector<double> sweep_ms, plain_ms;
  const SweepPlan one_thread{1, MachinePlan().Loop};
  for (int run = 0; run < sweep_runs; ++run)
    sweep_ms.push_back(Draw(sweep_machine, [&one_thread](Zor& zor) { Sweep(zor, one_thread); }));
  for (int run = 0; run < plain_runs; ++run)
    plain_ms.push_back(Draw(plain_machine, [](Zor& zor) { ReferenceSweep(zor); }));
  const bool same = sweep_machine.screen.Frame() == plain_machine.screen.Frame();
  std::printf("%s: sweep on one thread %.1f ms (median of %d), plain loop %.1f ms (median of %d), %.0fx, pixels %s\n",
              name, Median(sweep_ms), sweep_runs, Median(plain_ms), plain_runs, Median(plain_ms) / Median(sweep_ms),
              same ? "identical" : "DIFFERENT");
  return same;
}

// No orbit settles from k = 2.8 on: every column takes all its steps.
bool TimeThreads(const char* name, uint8_t mode, int runs) {
  const SweepPlan machine_plan = MachinePlan();
  std::vector<Machine> machines(3);
  const int threads[] = {1, std::min(2, machine_plan.Threads), machine_plan.Threads};
  bool same = true;
  std::printf("%s (L=2.8;N=32767;V=32767;C%s):", name, mode == 0 ? ";M" : "");
  for (size_t i = 0; i < machines.size(); ++i) {
    SetHeaviest(machines[i], mode, 2.8);
    const SweepPlan plan{threads[i], machine_plan.Loop};
    std::vector<double> sweep_ms;
    for (int run = 0; run < runs; ++run) sweep_ms.push_back(Draw(machines[i], [&plan](Zor& zor) { Sweep(zor, plan); }));
    same = same && machines[i].screen.Frame() == machines[0].screen.Frame();
    std::printf(" %d thread%s %.1f ms,", threads[i], threads[i] == 1 ? "" : "s", Median(sweep_ms));
  }
  std::printf(" (medians of %d), pixels %s\n", runs, same ? "identical" : "DIFFERENT");
  return same;
}

// One wheel notch, from the gesture to the end of its diagram, through the program.
void TimeNotch(const BenchDiagram& diagram, int notches) {
  WebDisplay display;
  Surface screen{display};
  NoDevices devices;
  std::vector<double> notch_ms;
  double since_ms = 0;
  NotchingKeys keys(diagram.Lines, [&] {
    const double now_ms = emscripten_get_now();
    if (since_ms > 0) notch_ms.push_back(now_ms - since_ms);
    since_ms = now_ms;
    return static_cast<int>(notch_ms.size()) < notches;
  });
  std::ostringstream out;
  Platform pc{screen, keys, devices, devices, out};
  Zor zor{pc};
  keys.Explore(zor);
  RunZor(zor);
  std::printf("wheel notch, %s: %.1f ms (median of %d)\n", diagram.Name, Median(notch_ms), notches);
}

}  // namespace

int main() {
  for (const BenchDiagram& diagram : NotchedDiagrams) TimeNotch(diagram, 21);
  const bool points = TimeDiagram("heaviest Points", 1, 21, 5);
  const bool lines = TimeDiagram("heaviest Lines", 0, 21, 3);
  const bool chaotic_points = TimeThreads("heaviest chaotic Points", 1, 21);
  const bool chaotic_lines = TimeThreads("heaviest chaotic Lines", 0, 21);
  const bool orbit = TimeOrbitPanels();
  std::printf("bench %s\n", points && lines && chaotic_points && chaotic_lines && orbit ? "done" : "failed");
  return 0;
}
