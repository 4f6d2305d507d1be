#pragma once

#include <cstdint>

#include "hosts/keys/ExploredWindow.h"

// The deepest zoom: past it, neighbouring columns (or rows) of the screen would be
// given the same k (or y), and the diagram would thin out to a few columns, then to
// its frame alone.
struct HeldWindow {
  DiagramWindow Window;
  bool Deepest = false;  // the window asked for was deeper, and was held at the deepest
};

// Whether the columns' k and the rows' y of `drawn`, as the sweep computes them, are
// distinct doubles, increasing from left to right and from bottom to top.
bool Resolvable(const WindowOnScreen& drawn);

// A gesture's window, held at the deepest zoom: an axis narrower than the narrowest
// that still resolves on a screen whose last column and row are max_x and max_y is
// widened to it about the anchor (k, y), which keeps its place in the window; each
// edge then within its limits. Windows that resolve come back as they are.
HeldWindow HeldAtDeepest(const DiagramWindow& asked, double anchor_k, double anchor_y, int16_t max_x, int16_t max_y);
// The same about the window's middle.
HeldWindow HeldAtDeepest(const DiagramWindow& asked, int16_t max_x, int16_t max_y);
