#pragma once

#include <array>
#include <vector>

#include "platform/NoDisplay.h"
#include "platform/Surface.h"

struct ParameterSet;

// λ of each of the screen's 640 columns, as ReadOrbit gives it; NaN where the orbit escapes.
using LambdaStrip = std::array<double, Surface::Width>;

// The strip of the diagram params gives, computed on up to `threads` threads, the
// caller's among them.
LambdaStrip LambdaStripOf(const ParameterSet& params, int threads);

// The strip's columns are read a group at a time, side by side.
constexpr int LambdaGroups = 80;
// Reads groups [from, to) of the strip into `strip`, as LambdaStripOf reads them, so
// that a host may read it over several calls.
void ReadLambdaGroups(const ParameterSet& params, int from, int to, int threads, LambdaStrip& strip);

// The orbit behind one column of the diagram as a 640 x 480 screen of its own, in the
// program's style, so that every host shows the same pixels: the reading on the first
// line, the cobweb over the diagram's y range, the last measured values in time, and
// λ across the view.
class OrbitPanel {
 public:
  // Where the parts lie: the cobweb and the time series share their rows, one for each
  // row of a diagram as tall as they are; the strip has one pixel column per column.
  struct Box {
    int Left, Top, Width, Height;
  };
  static constexpr Box Cobweb{9, 26, 340, 340};
  static constexpr Box TimeSeries{361, 26, 270, 340};
  static constexpr Box Strip{0, 393, Surface::Width, 86};

  OrbitPanel();
  OrbitPanel(const OrbitPanel&) = delete;
  OrbitPanel& operator=(const OrbitPanel&) = delete;

  // The panel of screen column `column` (0 to 639); the strip's frame alone while
  // `strip` is null, for a strip that is still being computed.
  void Draw(const ParameterSet& params, int column, const LambdaStrip* strip);
  // The strip alone, over what Draw drew for `column` without one.
  void DrawStrip(const LambdaStrip& strip, int column);

  const Surface& Screen() const { return Panel; }

 private:
  NoDisplay Nothing;
  Surface Panel{Nothing};
  std::vector<double> Values;  // the orbit on view, reused from panel to panel
};
