/*
 * Redraws the orbit window when the panel, a finished strip or a stale window calls for it, and
 * keeps at most one strip job running.
 */
#include "hosts/desktop/DesktopOrbit.h"

#include <chrono>

#include "diagram/Sweep.h"
#include "state/Zor.h"

DesktopOrbit::~DesktopOrbit() {
  if (StripJob.valid()) StripJob.wait();
}

void DesktopOrbit::Follow(std::optional<int> column) {
  if (!Window.Shown()) return;
  bool drawn = column && Follower.Follow(Program.Params, *column);
  if (StripJob.valid() && StripJob.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    const ComputedStrip computed = StripJob.get();
    drawn = Follower.TakeStrip(computed.first, computed.second) || drawn;
  }
  // The get() above leaves the future invalid, so a new job starts only once the last is
  // collected; it works on its own copy of the parameters.
  if (!StripJob.valid())
    if (const std::optional<ParameterSet> wanted = Follower.StripWanted())
      StripJob = std::async(std::launch::async, [params = *wanted, threads = MachinePlan().Threads] {
        return ComputedStrip{params, LambdaStripOf(params, threads)};
      });
  const bool stale = Window.TakeStale();
  if (drawn || stale) Window.Present(Follower.Pixels());
}
