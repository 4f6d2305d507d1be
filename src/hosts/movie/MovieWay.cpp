/*
 * Turns a frame number into diagram values: the number becomes a fraction of the path, and the
 * window found there replaces that of the first set.
 */
#include "hosts/movie/MovieWay.h"

#include <algorithm>
#include <cmath>

#include "hosts/keys/TypedText.h"
#include "platform/Surface.h"

MovieWay::MovieWay(const ParameterSet& from, const DiagramWindow& to, const MovieTiming& timing)
    : From(from),
      Path(::WindowOf(from), to, Surface::Width - 1, Surface::Height - 1),
      Count(std::max(2, static_cast<int>(std::lround(timing.Seconds * timing.FramesPerSecond)))) {}

// Frame 0 gives 0 and the last gives exactly 1: of 240 frames, 239 / 239. The minimum of two
// frames keeps the divisor from being zero.
DiagramWindow MovieWay::WindowOf(int frame) const { return Path.At(static_cast<double>(frame) / (Count - 1)); }

ParameterSet MovieWay::ValuesOf(int frame) const { return WithWindow(From, WindowOf(frame)); }

std::string OtherValueChanged(const ParameterSet& a, const ParameterSet& b) {
  if (a.Visible != b.Visible) return "V";
  if (a.Invis != b.Invis) return "N";
  if (!SameReal(a.Seed, b.Seed)) return "S";
  if (!SameReal(a.FM, b.FM)) return "FM";
  if (IsOn(a.Color) != IsOn(b.Color)) return "colour";
  if (IsOn(a.Grid) != IsOn(b.Grid)) return "grid";
  if (IsOn(a.Mode) != IsOn(b.Mode)) return "points or lines";
  if (IsOn(a.Print) != IsOn(b.Print)) return "printing";
  return {};
}
