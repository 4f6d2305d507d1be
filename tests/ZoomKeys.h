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
