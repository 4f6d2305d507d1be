#include "diagram/ColumnRaster.h"

#include <algorithm>
#include <bit>

#include "diagram/SamplePixel.h"
#include "interaction/ParameterSet.h"

namespace {

// The rows of a column already painted, when painting goes from the last line back.
class Coverage {
 public:
  // Paints the rows from top to bottom not painted yet; returns how many there were.
  int Paint(int top, int bottom, uint8_t colour, ColumnPicture& picture) {
    int painted = 0;
    for (int word = top / 64; word <= bottom / 64; ++word) {
      const int low = std::max(top - word * 64, 0);
      const int high = std::min(bottom - word * 64, 63);
      const uint64_t span = (~uint64_t{0} >> (63 - high)) & (~uint64_t{0} << low);
      uint64_t fresh = span & ~Painted[word];
      Painted[word] |= fresh;
      painted += std::popcount(fresh);
      for (; fresh != 0; fresh &= fresh - 1) picture.Colour[word * 64 + std::countr_zero(fresh)] = colour;
    }
    return painted;
  }

 private:
  uint64_t Painted[(Surface::Height + 63) / 64]{};
};

void FindEnds(ColumnRows rows, bool coloured, ColumnPicture& picture, int& top, int& bottom) {
  top = Surface::Height, bottom = -1;
  for (int n = 1; n <= rows.Count; ++n) {
    const uint16_t row = rows[n];
    if (row == NoRow) continue;
    if (picture.FirstRow < 0) picture.FirstRow = row, picture.FirstColour = SampleColour(n, coloured);
    picture.LastRow = row, picture.LastColour = SampleColour(n, coloured);
    top = std::min<int>(top, row), bottom = std::max<int>(bottom, row);
  }
}

// Each pixel keeps the colour of the last sample on it.
void RasterPoints(ColumnRows rows, bool coloured, ColumnPicture& picture) {
  for (int n = 1; n <= rows.Count; ++n) {
    const uint16_t row = rows[n];
    if (row == NoRow) continue;
    const uint8_t colour = SampleColour(n, coloured);
    picture.Colour[row] = colour;
    if (picture.FirstRow < 0) picture.FirstRow = row, picture.FirstColour = colour;
  }
}

// The polyline through the column is vertical: from each drawn sample to the next, in
// the colour of the later one, starting at the first drawn sample's pixel. Each pixel
// keeps the colour of the last line over it, so the lines are painted from the last
// back, each only where nothing is yet, until the rows between the column's highest
// and lowest sample are all painted.
void RasterLines(ColumnRows rows, bool coloured, ColumnPicture& picture) {
  int top, bottom;
  FindEnds(rows, coloured, picture, top, bottom);
  if (picture.FirstRow < 0) return;
  Coverage coverage;
  int unpainted = bottom - top + 1;
  int n = rows.Count;
  while (rows[n] == NoRow) --n;
  while (unpainted > 0) {
    int before = n - 1;
    while (before >= 1 && rows[before] == NoRow) --before;
    const int end = rows[n];
    const int start = before >= 1 ? rows[before] : end;
    unpainted -= coverage.Paint(std::min(start, end), std::max(start, end), SampleColour(n, coloured), picture);
    if (before < 1) break;
    n = before;
  }
}

}  // namespace

void RasterColumn(const ParameterSet& params, ColumnRows rows, ColumnPicture& picture) {
  const bool coloured = IsOn(params.Color);
  if (IsOn(params.Mode))
    RasterPoints(rows, coloured, picture);
  else
    RasterLines(rows, coloured, picture);
}
