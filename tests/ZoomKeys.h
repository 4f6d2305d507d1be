#pragma once

#include <string>

#include "hosts/keys/TypedText.h"
#include "hosts/keys/ZoomTypist.h"

// The window a box means, worked out here from the sweep's rules for a 640 x 480
// screen, and the keys a user types for it: what the tests expect pointing to type.

// The k of a column and the y of a row of a diagram drawn over w.
inline double ColumnK(const DiagramWindow& w, int col) { return col * ((w.Right - w.Left) / 639.0) + w.Left; }
inline double RowY(const DiagramWindow& w, int row) { return w.Bottom + (479 - row) * (w.Top - w.Bottom) / 479.0; }

// The box from (left, top) to (right, bottom), corners included.
inline DiagramWindow BoxIn(const DiagramWindow& w, int left, int top, int right, int bottom) {
  return {ColumnK(w, left), ColumnK(w, right), RowY(w, top), RowY(w, bottom)};
}

// Enter leaves the diagram, four lines set the window, I draws it.
inline std::string TypedFor(const DiagramWindow& w) {
  return "\rL=" + RealText(w.Left) + "\rR=" + RealText(w.Right) + "\rT=" + RealText(w.Top) +
         "\rB=" + RealText(w.Bottom) + "\rI\r";
}

// The window zoomed by f about the k and y of a pixel, which stay where they were.
inline DiagramWindow ZoomedBy(const DiagramWindow& w, int col, int row, double f) {
  const double k0 = ColumnK(w, col), y0 = RowY(w, row);
  return {k0 - (k0 - w.Left) / f, k0 + (w.Right - k0) / f, y0 + (w.Top - y0) / f, y0 - (y0 - w.Bottom) / f};
}

// n notches in (out when negative) about a pixel, one after the other.
inline DiagramWindow Notches(DiagramWindow w, int col, int row, int n) {
  for (int i = 0; i < (n < 0 ? -n : n); ++i) w = ZoomedBy(w, col, row, n > 0 ? 1.25 : 0.8);
  return w;
}

// The window after a drag of dx columns right and dy rows down: the picture follows the hand.
inline DiagramWindow DraggedBy(const DiagramWindow& w, int dx, int dy) {
  const double k = dx * (w.Right - w.Left) / 639.0, y = dy * (w.Top - w.Bottom) / 479.0;
  return {w.Left - k, w.Right - k, w.Top + y, w.Bottom + y};
}
