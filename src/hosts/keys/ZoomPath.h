#pragma once

#include <cstdint>

#include "hosts/keys/ExploredWindow.h"

// A smooth way from one window to another, as the eye follows it best: van Wijk and Nuij's
// path ("Smooth and efficient zooming and panning", 2003, with rho = sqrt 2) over the
// window's centre and size in screen pixels of the first window. A window of another
// shape than the screen changes its shape on the way, its two sizes logarithmically.
// Glides, the held zoom and movies all take their windows from here, so that each
// host, and a movie made of the same way, shows the same windows.
// A wheel notch, or a run of them, glides in this time whatever its way: the hand
// turning the wheel sets the pace.
inline constexpr double NotchGlide_ms = 120;

class ZoomPath {
 public:
  // From one window to another on a screen whose last column and row are max_x and max_y.
  ZoomPath(const DiagramWindow& from, const DiagramWindow& to, int16_t max_x, int16_t max_y);

  // The window a fraction of the way along (0: `from` exactly, 1: `to` exactly), at
  // constant speed along the path, moved or held within the parameters' limits.
  DiagramWindow At(double fraction) const;
  // The path's length in its own units.
  double Length() const { return Length_; }
  // How long the glide of a box or of Back takes along it: 750 ms a unit of length,
  // held to 250 ... 600 ms, so that a short way is still seen and a long one never waits.
  double Duration_ms() const;

 private:
  DiagramWindow From;
  DiagramWindow To;
  double KPerPixel = 0;
  double YPerPixel = 0;
  double ScreenShape = 1;  // the screen's width over its height, in pixels
  // The end's centre from the start's, and the sizes (widths of a window of the
  // screen's shape and the same area) at both ends, in the start's screen pixels.
  double EndX = 0;
  double EndY = 0;
  double StartSize = 0;
  double EndSize = 0;
  double StartLogShape = 0;  // ln of a window's shape over the screen's
  double EndLogShape = 0;
  // The path: van Wijk and Nuij's r0 and S; a pure zoom when the centres coincide.
  bool PureZoom = true;
  double R0 = 0;
  double Length_ = 0;
};
