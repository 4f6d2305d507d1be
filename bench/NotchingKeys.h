#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ExploringKeys.h"

// The keys of a session that explores with the wheel: first the lines given, then at
// each diagram on view one notch at the screen's centre, in and out by turns, until
// `next` says no more. A notch's time runs from its gesture to the next diagram on
// view: from one call of `next` to the next. The benchmarks of the desktop and of the
// browser both time it.
class NotchingKeys final : public ExploringKeys {
 public:
  NotchingKeys(const std::string& lines, std::function<bool()> next)
      : ExploringKeys(lines, ViewChange::Jump, [this, next](ZoomTypist& typist) -> std::vector<uint8_t> {
          if (!next()) return {};
          // Each notch a run of its own, as Back would undo them.
          typist.Wheel({320, 240}, In ? 1 : -1, 1000 * Notches++);
          In = !In;
          return typist.Type(0);
        }) {}

 private:
  bool In = true;
  uint64_t Notches = 0;
};

// The diagrams a notch is timed on.
inline constexpr BenchDiagram NotchedDiagrams[] = {
    {"V1000_points_colour", " V=1000\rN=1000\rC\rI\r"},
    {"V1000_lines_colour", " V=1000\rN=1000\rC\rM\rI\r"},
    {"heaviest_points_colour", " V=32767\rN=32767\rC\rI\r"},
    {"heaviest_lines_colour", " V=32767\rN=32767\rC\rM\rI\r"},
};
