/*
 * Maps screen pixels to k and y, and works out the window that a box, a zoom or a pan asks for.
 * The gestures read a WindowOnScreen and return a new DiagramWindow, leaving the drawn one as it
 * is. A zoom holds each edge on its own, which can change the window's proportions, while a pan
 * limits the shift first, so that the size is kept where it fits.
 */
#include "hosts/keys/ExploredWindow.h"

#include <algorithm>
#include <cstdio>

#include "diagram/SamplePixel.h"
#include "state/ParameterSet.h"

DiagramWindow WindowOf(const ParameterSet& params) { return {params.Left, params.Right, params.Top, params.Bottom}; }

ParameterSet WithWindow(ParameterSet params, const DiagramWindow& window) {
  params.Left = window.Left;
  params.Right = window.Right;
  params.Top = window.Top;
  params.Bottom = window.Bottom;
  return params;
}

namespace {
double Held(double value, RealLimits limits) { return std::clamp(value, limits.Low, limits.High); }

DiagramWindow HeldInLimits(const DiagramWindow& w) {
  return {Held(w.Left, limits::Left), Held(w.Right, limits::Right), Held(w.Top, limits::Top),
          Held(w.Bottom, limits::Bottom)};
}

// The shift nearest `shift` that keeps both edges within their limits.
double HeldShift(double shift, double low_edge, RealLimits low_limits, double high_edge, RealLimits high_limits) {
  // Each edge allows a range of shifts, and these two bound what both allow. With edges 2 and 3
  // and limits 0 to 4 for both, least is -2 and most is 1, so a shift of 5 becomes 1.
  const double least = std::max(low_limits.Low - low_edge, high_limits.Low - high_edge);
  const double most = std::min(low_limits.High - low_edge, high_limits.High - high_edge);
  // When no shift suits both edges, least exceeds most and least wins; std::clamp may not be
  // called with its bounds in that order.
  return std::max(std::min(shift, most), least);
}

// Moved by the shifts nearest `k_shift` and `y_shift` that keep each edge within its
// limits, then held once more, so that an edge that reached its limit is exactly on it.
DiagramWindow ShiftedWithinLimits(const DiagramWindow& w, double k_shift, double y_shift) {
  const double k = HeldShift(k_shift, w.Left, limits::Left, w.Right, limits::Right);
  const double y = HeldShift(y_shift, w.Bottom, limits::Bottom, w.Top, limits::Top);
  return HeldInLimits({w.Left + k, w.Right + k, w.Top + y, w.Bottom + y});
}

// The fewest decimals that give values a step apart different texts.
int DecimalsFor(double step) {
  int decimals = 0;
  // A step of 0.004 gives 3 decimals, since 0.01 is still larger and 0.001 is not. The cap of 17
  // ends the loop for a step of zero.
  for (double unit = 1; unit > step && decimals < 17; unit /= 10) ++decimals;
  return decimals;
}
}  // namespace

double WindowOnScreen::KOfColumn(int col) const { return ColumnK(Window.Left, Window.Right, col, MaxX); }

double WindowOnScreen::YOfRow(int row) const {
  // Rows count downwards and y upwards, hence MaxY - row: from 0 to 1 with MaxY 4, row 1 is 3 / 4
  // = 0.75. MaxY must not be zero.
  return Window.Bottom + static_cast<double>(MaxY - row) * (Window.Top - Window.Bottom) / static_cast<double>(MaxY);
}

DiagramWindow WindowOfBox(const WindowOnScreen& drawn, ScreenPixel a, ScreenPixel b) {
  // The corners may come in either order; the smaller row is the upper one and so gives Top.
  return {drawn.KOfColumn(std::min(a.X, b.X)), drawn.KOfColumn(std::max(a.X, b.X)), drawn.YOfRow(std::min(a.Y, b.Y)),
          drawn.YOfRow(std::max(a.Y, b.Y))};
}

DiagramWindow ZoomedAbout(const WindowOnScreen& drawn, ScreenPixel at, double factor) {
  const DiagramWindow& w = drawn.Window;
  const double k0 = drawn.KOfColumn(at.X), y0 = drawn.YOfRow(at.Y);
  // The distance from the pixel's value to each edge is divided by `factor`, which must not be
  // zero. A window from 0 to 4 zoomed by 2 about 1 runs from 0.5 to 2.5.
  return HeldInLimits({k0 - (k0 - w.Left) / factor, k0 + (w.Right - k0) / factor, y0 + (w.Top - y0) / factor,
                       y0 - (y0 - w.Bottom) / factor});
}

DiagramWindow Panned(const WindowOnScreen& drawn, ScreenPixel offset) {
  const DiagramWindow& w = drawn.Window;
  // The window moves against the hand: a drag to the right lowers k. For y the sign turns round,
  // because rows grow downwards.
  return ShiftedWithinLimits(w, -(static_cast<double>(offset.X) * (w.Right - w.Left) / drawn.MaxX),
                             static_cast<double>(offset.Y) * (w.Top - w.Bottom) / drawn.MaxY);
}

// A shift of zero is changed only when an edge lies outside its limits.
DiagramWindow MovedIntoLimits(const DiagramWindow& w) { return ShiftedWithinLimits(w, 0, 0); }

std::string ValuesAt(const WindowOnScreen& drawn, ScreenPixel at) {
  const DiagramWindow& w = drawn.Window;
  char text[96];
  // Each axis takes its decimals from the value of one pixel on it, so k and y may show different
  // numbers of them.
  std::snprintf(text, sizeof text, "k=%.*f y=%.*f", DecimalsFor((w.Right - w.Left) / drawn.MaxX), drawn.KOfColumn(at.X),
                DecimalsFor((w.Top - w.Bottom) / drawn.MaxY), drawn.YOfRow(at.Y));
  return text;
}
