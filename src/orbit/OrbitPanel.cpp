#include "orbit/OrbitPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "diagram/Map.h"
#include "diagram/SamplePixel.h"
#include "orbit/OrbitReading.h"
#include "orbit/PanelText.h"
#include "platform/Bgi.h"
#include "platform/LineTrace.h"
#include "state/NumberText.h"
#include "state/ParameterSet.h"
#include "state/Rounding.h"

namespace {
using Box = OrbitPanel::Box;

constexpr uint16_t DottedPattern = 0x1111;
constexpr uint8_t Dim = 8;                                    // frames, the diagonal, the settle steps, joins in time
constexpr int Label = 7;                                      // captions and axis values
constexpr int Bright = 15;                                    // the reading and the curve
constexpr int Ordered = 9;                                    // λ below 0
constexpr int Chaotic = 12;                                   // λ above 0
constexpr int Chosen = 14;                                    // the column on view in the strip
constexpr int SeriesStep = 3;                                 // pixels from one value to the next in time
constexpr int StripUnit = 28;                                 // strip rows for a λ of 1
constexpr int StripZero = OrbitPanel::Strip.Top + StripUnit;  // from +1 at the top to -2 at the bottom
constexpr int CaptionY = 14;

// The diagram's colour for the measured value of step n, the first measured being step `settle`'s.
uint8_t MeasuredColour(int n, int settle, bool coloured) { return SampleColour(n - settle + 1, coloured); }

constexpr int Right(const Box& box) { return box.Left + box.Width - 1; }
constexpr int Bottom(const Box& box) { return box.Top + box.Height - 1; }

// Values from Bottom to Top over the cobweb's rows and columns alike, placed as a
// diagram of the cobweb's height places them.
class CobwebScale {
 public:
  explicit CobwebScale(const ParameterSet& p)
      : Window{p.Bottom,
               p.Top - p.Bottom,
               p.Bottom,
               p.Top - p.Bottom,
               OrbitPanel::Cobweb.Width - 1.0,
               OrbitPanel::Cobweb.Height - 1.0,
               static_cast<uint16_t>(OrbitPanel::Cobweb.Height)} {}

  // The row of a value that the diagram draws, if it draws it.
  std::optional<int> RowOf(double y) const {
    const uint16_t row = ::RowOf(Window, y);
    if (row == Window.NoRow) return std::nullopt;
    return OrbitPanel::Cobweb.Top + row;
  }
  // Where a value lies from the bottom in pixels, held a little way outside the panel so
  // that lines to it are the same where they cross the cobweb; nothing for a NaN.
  std::optional<int> Offset(double y) const {
    const double position = RowPosition(Window, y);
    if (std::isnan(position)) return std::nullopt;
    return RoundToInt(std::clamp(position, -double{Surface::Width}, 2.0 * Surface::Width));
  }
  std::optional<int> X(double y) const {
    const auto offset = Offset(y);
    if (!offset) return std::nullopt;
    return OrbitPanel::Cobweb.Left + *offset;
  }
  std::optional<int> Y(double y) const {
    const auto offset = Offset(y);
    if (!offset) return std::nullopt;
    return Bottom(OrbitPanel::Cobweb) - *offset;
  }

 private:
  SampleWindow Window;
};

// A line drawn only where it lies in the box.
void LineIn(Surface& panel, const Box& box, int x1, int y1, int x2, int y2, int colour) {
  TraceLine(x1, y1, x2, y2, [&](int x, int y, unsigned) {
    if (x >= box.Left && x <= Right(box) && y >= box.Top && y <= Bottom(box)) panel.PutPixel(x, y, colour);
  });
}

void DottedFrame(Surface& panel, const Box& box) {
  panel.SetColor(Dim);
  panel.SetLineStyle(bgi::UserBitLn, DottedPattern, bgi::NormWidth);
  const int left = box.Left - 1, top = box.Top - 1, right = Right(box) + 1, bottom = Bottom(box) + 1;
  panel.Line(left, top, right, top);
  panel.Line(left, bottom, right, bottom);
  if (left >= 0) panel.Line(left, top, left, bottom);
  if (right < Surface::Width) panel.Line(right, top, right, bottom);
  panel.SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
}

void Text(Surface& panel, int x, int y, int colour, std::string_view text) {
  panel.SetColor(colour);
  DrawPanelText(panel, x, y, text);
}

void TextToTheLeftOf(Surface& panel, int right, int y, int colour, std::string_view text) {
  Text(panel, right + 1 - PanelTextWidth(text), y, colour, text);
}

// The cobweb's steps, which are only ever upright or level: painted as runs into
// columns of their own, then put on the panel at once, as lines drawn one by one would
// leave them.
class CobwebPath {
 public:
  CobwebPath() : Columns(static_cast<size_t>(OrbitPanel::Cobweb.Width) * Surface::Height, 0) {}

  // Up or down from the diagonal to the curve, across to the diagonal.
  void Step(const CobwebScale& scale, double from, double to, uint8_t colour) {
    const auto x1 = scale.X(from), y1 = scale.Y(from), x2 = scale.X(to), y2 = scale.Y(to);
    if (!x1 || !y1 || !x2 || !y2) return;
    Upright(*x1, *y1, *y2, colour);
    Level(*y2, *x1, *x2, colour);
  }

  void PutOn(Surface& panel) const {
    for (int x = 0; x < OrbitPanel::Cobweb.Width; ++x)
      panel.PutColumn(OrbitPanel::Cobweb.Left + x,
                      std::span<const uint8_t, Surface::Height>(
                          Columns.data() + static_cast<size_t>(x) * Surface::Height, Surface::Height));
  }

 private:
  void Upright(int x, int y1, int y2, uint8_t colour) {
    const Box& box = OrbitPanel::Cobweb;
    if (x < box.Left || x > Right(box)) return;
    const int top = std::max(std::min(y1, y2), box.Top), bottom = std::min(std::max(y1, y2), Bottom(box));
    if (top > bottom) return;
    uint8_t* column = Columns.data() + static_cast<size_t>(x - box.Left) * Surface::Height;
    std::fill(column + top, column + bottom + 1, colour);
  }
  void Level(int y, int x1, int x2, uint8_t colour) {
    const Box& box = OrbitPanel::Cobweb;
    if (y < box.Top || y > Bottom(box)) return;
    const int left = std::max(std::min(x1, x2), box.Left), right = std::min(std::max(x1, x2), Right(box));
    for (int x = left; x <= right; ++x) Columns[static_cast<size_t>(x - box.Left) * Surface::Height + y] = colour;
  }

  std::vector<uint8_t> Columns;  // column by column, the screen's rows in each
};

void DrawCobweb(Surface& panel, const ParameterSet& p, double k, std::span<const double> values, int settle) {
  const Box& box = OrbitPanel::Cobweb;
  const CobwebScale scale(p);
  const bool coloured = IsOn(p.Color);
  DottedFrame(panel, box);
  panel.SetColor(Dim);
  panel.SetLineStyle(bgi::UserBitLn, DottedPattern, bgi::NormWidth);
  panel.Line(box.Left, Bottom(box), Right(box), box.Top);
  panel.SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  const int steps = static_cast<int>(values.size()) - 1;
  CobwebPath path;
  for (int n = 1; n <= steps; ++n)
    path.Step(scale, values[n - 1], values[n], n <= settle ? Dim : MeasuredColour(n, settle, coloured));
  path.PutOn(panel);
  // The curve over the path, through each column's value and the next.
  std::optional<int> last;
  for (int col = 0; col < box.Width; ++col) {
    const double y = p.Bottom + static_cast<double>(col) * (p.Top - p.Bottom) / (box.Width - 1.0);
    const auto row = scale.Y(NextValue(y, k, p.FM));
    if (row && last) LineIn(panel, box, box.Left + col - 1, *last, box.Left + col, *row, Bright);
    last = row;
  }
  // The measured values on the diagonal, each at its row in the diagram, the later over the earlier.
  for (int n = settle; n <= steps; ++n)
    if (const auto row = scale.RowOf(values[n]))
      panel.PutPixel(Right(box) - (*row - box.Top), *row, MeasuredColour(n, settle, coloured));
  Text(panel, box.Left, CaptionY, Label, "cobweb: each value, then the next");
  Text(panel, box.Left, Bottom(box) + 4, Label, FormatReal(p.Bottom));
  TextToTheLeftOf(panel, Right(box), Bottom(box) + 4, Label, FormatReal(p.Top));
}

// The last values the series has room for, joined in order, each in its colour.
void DrawTimeSeries(Surface& panel, const ParameterSet& p, std::span<const double> values, int settle) {
  const Box& box = OrbitPanel::TimeSeries;
  const CobwebScale scale(p);
  const bool coloured = IsOn(p.Color);
  DottedFrame(panel, box);
  const int shown = std::min<int>(box.Width / SeriesStep, static_cast<int>(values.size()) - 1);
  const int first = static_cast<int>(values.size()) - shown;
  const auto x_of = [&](int n) { return box.Left + 1 + (n - first) * SeriesStep; };
  for (int n = first + 1; n < static_cast<int>(values.size()); ++n) {
    const auto y1 = scale.Y(values[n - 1]), y2 = scale.Y(values[n]);
    if (y1 && y2) LineIn(panel, box, x_of(n - 1), *y1, x_of(n), *y2, Dim);
  }
  for (int n = first; n < static_cast<int>(values.size()); ++n)
    if (const auto row = scale.RowOf(values[n])) {
      const int colour = n >= settle ? MeasuredColour(n, settle, coloured) : Dim;
      LineIn(panel, box, x_of(n) - 1, *row, x_of(n) + 1, *row, colour);
    }
  const int measured_first = std::max(first - settle + 1, 1);
  const int measured_last = static_cast<int>(values.size()) - settle;
  Text(panel, box.Left, CaptionY, Label, "the last values in time");
  if (measured_last >= 1) {
    Text(panel, box.Left, Bottom(box) + 4, Label, std::to_string(measured_first));
    TextToTheLeftOf(panel, Right(box), Bottom(box) + 4, Label, std::to_string(measured_last));
  }
}

// The strip's frame, caption, zero line and the mark over the column on view.
void DrawStripFrame(Surface& panel, int column) {
  const Box& box = OrbitPanel::Strip;
  panel.SetFillStyle(bgi::SolidFill, 0);
  panel.Bar(0, box.Top - 13, Surface::Width - 1, Bottom(box));
  Text(panel, 9, box.Top - 13, Label, "\u03bb across the view, -2 to +1 (the line is 0)");
  DottedFrame(panel, box);
  panel.SetColor(Chosen);
  for (int i = 0; i < 4; ++i) panel.Line(column - 3 + i, box.Top - 5 + i, column + 3 - i, box.Top - 5 + i);
  panel.SetColor(Label);
  panel.Line(box.Left, StripZero, Right(box), StripZero);
}

int StripRow(double lambda) {
  constexpr double Above = StripZero - OrbitPanel::Strip.Top;
  constexpr double Below = Bottom(OrbitPanel::Strip) - StripZero;
  return StripZero - RoundToInt(std::clamp(lambda * StripUnit, -Below, Above));
}
}  // namespace

OrbitPanel::OrbitPanel() { Panel.ClearViewPort(); }

void OrbitPanel::Draw(const ParameterSet& params, int column, const LambdaStrip* strip) {
  Panel.ClearViewPort();
  const double k = ColumnKOf(params, column);
  const OrbitReading reading = ReadOrbit(params, k, Values);
  const int settle = SettleSteps(params);
  Text(Panel, Cobweb.Left, 2, Bright, "k=" + ShortestText(k) + "  " + ReadingText(reading));
  DrawCobweb(Panel, params, k, Values, settle);
  DrawTimeSeries(Panel, params, Values, settle);
  if (strip != nullptr) return DrawStrip(*strip, column);
  DrawStripFrame(Panel, column);
}

void OrbitPanel::DrawStrip(const LambdaStrip& strip, int column) {
  DrawStripFrame(Panel, column);
  for (int x = 0; x < Surface::Width; ++x) {
    const double lambda = strip[x];
    const int colour = x == column ? Chosen : std::isnan(lambda) ? Dim : lambda > 0 ? Chaotic : Ordered;
    Panel.SetColor(colour);
    // An orbit that escapes has no λ: its column is dim from top to bottom.
    if (std::isnan(lambda))
      Panel.Line(x, Strip.Top, x, Bottom(Strip));
    else
      Panel.Line(x, StripZero, x, StripRow(lambda));
  }
  Panel.SetColor(Label);
  Panel.SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  Panel.Line(Strip.Left, StripZero, Right(Strip), StripZero);
}
