/*
 * Ties the page's pointer to the orbit panel. The page receives the PageOrbit's address and passes
 * it back with each call. Following the pointer redraws the panel when its column changes and
 * tells whether a strip is wanted; repeated strip calls then read it in slices, keeping progress
 * in Reading, and redraw once it is whole.
 */
#include "hosts/web/PageOrbit.h"

#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <string>

#include "diagram/Sweep.h"
#include "hosts/keys/TypedText.h"
#include "hosts/keys/ZoomTypist.h"
#include "hosts/png/IndexedPng.h"
#include "hosts/web/RgbaPixels.h"
#include "orbit/OrbitReading.h"
#include "state/Zor.h"

namespace {
// How long one call reads the strip: the page paints and takes its events between calls.
constexpr double StripSlice_ms = 8;

EM_JS(void, PageHandOrbit, (PageOrbit * orbit), { zorPage.startOrbit(orbit); });

EM_JS(void, PageShowOrbit, (const uint32_t* rgba, const char* text),
      { zorPage.showOrbit(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4), UTF8ToString(text)); });

// The panel on the page, and its reading in words for assistive software.
void Show(PageOrbit& orbit) {
  ToRgba(orbit.Follower.Pixels(), VgaPalette, orbit.Rgba);
  const ParameterSet& params = orbit.Program.Params;
  // The shown column is dereferenced unchecked, so call this only once the follower has one; both
  // callers do so right after it reports a change.
  const int column = *orbit.Follower.ShownColumn();
  const std::string text =
      "Orbit at k=" + RealText(ColumnKOf(params, column)) + ": " + orbit.Readings.Of(params, column);
  // The pixels go as a view of Rgba, not a copy, and the next Show overwrites them.
  PageShowOrbit(orbit.Rgba.data(), text.c_str());
}
}  // namespace

void PageStartOrbit(PageOrbit& orbit) { PageHandOrbit(&orbit); }

PageOrbit::~PageOrbit() { PageHandOrbit(nullptr); }

const char* zor_orbit_values(PageOrbit* orbit, int x, int y) {
  static std::string values;
  values = ValuesWithReading(orbit->Typist, {x, y}, orbit->Readings, orbit->Program.Params);
  return values.c_str();
}

void zor_orbit_click(PageOrbit* orbit, int x, int y, int touch) {
  orbit->Column.Click({x, y}, touch ? OrbitColumn::Pointer::Touch : OrbitColumn::Pointer::Mouse);
}

int zor_orbit_follow(PageOrbit* orbit, int pointed, int x, int y) {
  const std::optional<int> column = orbit->Column.Column(pointed ? std::optional(ScreenPixel{x, y}) : std::nullopt);
  if (column && orbit->Follower.Follow(orbit->Program.Params, *column)) Show(*orbit);
  return orbit->Follower.StripWanted() ? 1 : 0;
}

int zor_orbit_strip(PageOrbit* orbit) {
  const std::optional<ParameterSet> wanted = orbit->Follower.StripWanted();
  std::optional<PageOrbit::StripReading>& reading = orbit->Reading;
  if (!wanted) return reading.reset(), 0;
  // Groups already read belong to one set of parameters, so a strip wanted for others starts again
  // from group 0.
  if (!reading || reading->Params != *wanted) reading = PageOrbit::StripReading{*wanted, {}, 0};
  // A group at a time on each thread, until the page's frame wants the thread back.
  const int threads = MachinePlan().Threads;
  const double start_ms = emscripten_get_now();
  // The clock is checked only between batches, so a call can overrun the slice by one batch. With
  // 4 threads, Next goes 0, 4, 8, and min shortens the last step.
  while (reading->Next < LambdaGroups && emscripten_get_now() - start_ms < StripSlice_ms) {
    const int to = std::min(reading->Next + threads, LambdaGroups);
    ReadLambdaGroups(reading->Params, reading->Next, to, threads, reading->Lambdas);
    reading->Next = to;
  }
  if (reading->Next < LambdaGroups) return 1;
  if (orbit->Follower.TakeStrip(reading->Params, reading->Lambdas)) Show(*orbit);
  reading.reset();
  return 0;
}
