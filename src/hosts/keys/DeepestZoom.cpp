#include "hosts/keys/DeepestZoom.h"

#include <cmath>

namespace {

enum class Axis { Columns, Rows };

// One axis from `low` to `high` over `last` + 1 pixels, each pixel's value as the
// sweep computes a column's k, or a row's y upwards from the bottom.
bool Distinct(Axis axis, double low, double high, int last) {
  const auto value = [&](int i) {
    if (axis == Axis::Columns) return WindowOnScreen{{low, high, 1, 0}, static_cast<int16_t>(last), 1}.KOfColumn(i);
    return WindowOnScreen{{0, 1, high, low}, 1, static_cast<int16_t>(last)}.YOfRow(last - i);
  };
  double before = value(0);
  for (int i = 1; i <= last; ++i) {
    const double next = value(i);
    if (!(next > before)) return false;
    before = next;
  }
  return true;
}

struct Span {
  double Low;
  double High;
};

// The span `width` wide with `anchor` at the fraction `at` of it.
Span SpanAbout(double anchor, double at, double width) { return {anchor - at * width, anchor + (1 - at) * width}; }

// The narrowest span about the anchor, no narrower than `asked`, that resolves; a
// span that resolves comes back as it is.
Span Widened(Axis axis, Span asked, double anchor, int last, bool& held) {
  if (Distinct(axis, asked.Low, asked.High, last)) return asked;
  held = true;
  const double asked_width = asked.High - asked.Low;
  const double at = asked_width > 0 ? (anchor - asked.Low) / asked_width : 0.5;
  const auto resolves = [&](double width) {
    const Span span = SpanAbout(anchor, at, width);
    return Distinct(axis, span.Low, span.High, last);
  };
  // A width that resolves: a few of the anchor's units in the last place per pixel, doubled until it does.
  double wide = std::fmax(asked_width, 2 * last * (std::nextafter(std::fabs(anchor), INFINITY) - std::fabs(anchor)));
  while (!resolves(wide)) wide *= 2;
  double narrow = std::fmax(asked_width, 0.0);
  for (;;) {
    const double middle = narrow + (wide - narrow) / 2;
    if (!(middle > narrow && middle < wide)) break;
    (resolves(middle) ? wide : narrow) = middle;
  }
  return SpanAbout(anchor, at, wide);
}

}  // namespace

bool Resolvable(const WindowOnScreen& drawn) {
  const DiagramWindow& w = drawn.Window;
  return Distinct(Axis::Columns, w.Left, w.Right, drawn.MaxX) && Distinct(Axis::Rows, w.Bottom, w.Top, drawn.MaxY);
}

HeldWindow HeldAtDeepest(const DiagramWindow& asked, double anchor_k, double anchor_y, int16_t max_x, int16_t max_y) {
  bool held = false;
  const Span k = Widened(Axis::Columns, {asked.Left, asked.Right}, anchor_k, max_x, held);
  const Span y = Widened(Axis::Rows, {asked.Bottom, asked.Top}, anchor_y, max_y, held);
  if (!held) return {asked, false};
  return {MovedIntoLimits({k.Low, k.High, y.High, y.Low}), true};
}

HeldWindow HeldAtDeepest(const DiagramWindow& asked, int16_t max_x, int16_t max_y) {
  return HeldAtDeepest(asked, asked.Left + (asked.Right - asked.Left) / 2,
                       asked.Bottom + (asked.Top - asked.Bottom) / 2, max_x, max_y);
}
