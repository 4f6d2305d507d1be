#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/keys/OrbitColumn.h"
#include "hosts/keys/OrbitFollower.h"

class ZoomTypist;
struct Zor;

// The page's orbit (zor-orbit.js, zor-pointing.js): the values line with the reading of
// the column under the pointer, the column a click or a tap holds, and the orbit panel
// for canvas#orbit, its λ strip computed when the page asks, after it has shown the rest.
class PageOrbit {
 public:
  PageOrbit(const Zor& program, const ZoomTypist& typist) : Program(program), Typist(typist), Column(program) {}
  // The page lets go of it with the program, so that no later pointer reads it.
  ~PageOrbit();
  PageOrbit(const PageOrbit&) = delete;
  PageOrbit& operator=(const PageOrbit&) = delete;

  const Zor& Program;
  const ZoomTypist& Typist;
  OrbitColumn Column;
  OrbitReadingText Readings;
  OrbitFollower Follower;
  std::vector<uint32_t> Rgba;
  // The strip being read, a few groups of columns at a call, and the next group.
  struct StripReading {
    ParameterSet Params;
    LambdaStrip Lambdas;
    int Next = 0;
  };
  std::optional<StripReading> Reading;
};

// Hands the page the orbit it calls back with (the functions below).
void PageStartOrbit(PageOrbit& orbit);

extern "C" {
// The k and y under a pixel and its column's reading while a diagram is on view, else "";
// valid until the next call.
const char* zor_orbit_values(PageOrbit* orbit, int x, int y);
// A click (or a tap) on a pixel: it holds the column, or lets it go.
void zor_orbit_click(PageOrbit* orbit, int x, int y, int touch);
// The panel of the column to show with the pointer over (x, y), or over nothing unless
// `pointed`, handed to the page when it is drawn again; 1 while its strip is wanted.
int zor_orbit_follow(PageOrbit* orbit, int pointed, int x, int y);
// Reads more of the strip the panel wants, for a few milliseconds, and hands the page the
// panel with it once it is whole; 1 while more is to be read.
int zor_orbit_strip(PageOrbit* orbit);
}  // extern "C"
