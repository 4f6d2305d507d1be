#pragma once

#include <cstdint>
#include <string>

// A screen pixel, as the pointer is over it; a host may give one off the screen (a
// drag that leaves the picture), which counts as the nearest pixel on it.
struct ScreenPixel {
  int X = 0;
  int Y = 0;
  bool operator==(const ScreenPixel&) const = default;
};

// The four reals of a diagram's window.
struct DiagramWindow {
  double Left = 0;
  double Right = 0;
  double Top = 0;
  double Bottom = 0;
  bool operator==(const DiagramWindow&) const = default;
};

struct ParameterSet;
DiagramWindow WindowOf(const ParameterSet& params);
// The values with this window instead of theirs.
ParameterSet WithWindow(ParameterSet params, const DiagramWindow& window);

// A diagram's window as drawn on a screen whose last column and row are max_x and max_y.
// Every gesture maps pixels to values as the sweep does, so a pixel shows the very k
// and y that it is given.
struct WindowOnScreen {
  DiagramWindow Window;
  int16_t MaxX = 0;
  int16_t MaxY = 0;

  // The sweep's own arithmetic for a column's k, in its order; rows by the same rule
  // upwards from Bottom.
  double KOfColumn(int col) const;
  double YOfRow(int row) const;
};

// The window whose edges are the columns and rows of the box's corners.
DiagramWindow WindowOfBox(const WindowOnScreen& drawn, ScreenPixel a, ScreenPixel b);

// Zoomed in by `factor` (out when it is below one) about the k and y of the pixel, so
// that they stay under it; each edge held within its limits.
DiagramWindow ZoomedAbout(const WindowOnScreen& drawn, ScreenPixel at, double factor);

// Moved with the hand by a drag of `offset` pixels (right and down positive), of the
// same size, and moved no further than keeps each edge within its limits.
DiagramWindow Panned(const WindowOnScreen& drawn, ScreenPixel offset);

// Moved as little as keeps each edge within its limits, at its size where that fits;
// each edge then held within them.
DiagramWindow MovedIntoLimits(const DiagramWindow& window);

// "k=… y=…" at the pixel, with as many decimals as tell its neighbouring columns and rows apart.
std::string ValuesAt(const WindowOnScreen& drawn, ScreenPixel at);
