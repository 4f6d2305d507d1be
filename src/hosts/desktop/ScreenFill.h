#pragma once

#include <algorithm>

#include "platform/Surface.h"

// Whether a display of width x height pixels shows the screen filled (in 4:3, smoothed)
// rather than sharp at the largest whole factor: only where filling makes it more than a
// quarter larger, or where no whole factor fits. A sharp 2x on 1920 x 1080 wins over a
// blurred 2.25x; a laptop's 1.6x on 1366 x 768 is worth the blur. The page applies the
// same rule (zor-fill.js).
constexpr bool FillsDisplay(int width, int height) {
  const int whole = std::min(width / Surface::Width, height / Surface::Height);
  return whole == 0 || (4 * width > 5 * whole * Surface::Width && 4 * height > 5 * whole * Surface::Height);
}
