#include "diagram/ColumnRaster.h"

#include <algorithm>
#include <bit>

#include "diagram/SamplePixel.h"

namespace {

// The rows of a column already painted, when painting goes from the last line back.
class Coverage {
 public:
  explicit Coverage(int rows) { std::fill_n(Painted, (rows + 63) / 64, uint64_t{0}); }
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
  uint64_t Painted[(MostRasterRows + 63) / 64];
};

// The latest drawn sample from n back, or 0 when there is none; -1 when the rows
// kept do not reach back far enough to tell.
int DrawnFrom(SampleRows rows, uint16_t no_row, int n) {
  for (; n >= rows.Oldest; --n)
    if (rows[n] != no_row) return n;
  return rows.Oldest <= 1 ? 0 : -1;
}

}  // namespace

void NoteFirstDrawn(RasterStyle style, SampleRows rows, int first, int last, std::span<ColumnPicture> pictures) {
  for (size_t j = 0; j < pictures.size(); ++j) {
    ColumnPicture& picture = pictures[j];
    for (int n = first; picture.FirstRow < 0 && n <= last; ++n) {
      const uint16_t row = (&rows[n])[j];
      if (row == style.NoRow) continue;
      picture.FirstRow = static_cast<int16_t>(row);
      picture.FirstColour = SampleColour(n, style.Coloured);
    }
  }
}

void KeepSamples(RasterStyle style, SampleRows rows, int first, int last, ColumnPicture& picture) {
  for (int n = first; n <= last; ++n) {
    const uint16_t row = rows[n];
    if (!style.Lines) {
      // Each pixel keeps the colour of the last sample on it; dropped samples land on NoRow.
      picture.Colour[row] = SampleColour(n, style.Coloured) | style.Mark;
    } else if (row != style.NoRow) {
      picture.Top = std::min<int16_t>(picture.Top, static_cast<int16_t>(row));
      picture.Bottom = std::max<int16_t>(picture.Bottom, static_cast<int16_t>(row));
    }
  }
}

// The polyline through the column is vertical: from each drawn sample to the next, in
// the colour of the later one, starting at the first drawn sample's pixel. Each pixel
// keeps the colour of the last line over it, so the lines are painted from the last
// back, each only where nothing is yet, until the rows between the column's highest
// and lowest sample are all painted.
bool PaintLines(RasterStyle style, SampleRows rows, int last, ColumnPicture& picture) {
  if (picture.FirstRow < 0) return true;
  int n = DrawnFrom(rows, style.NoRow, last);
  if (n < 0) return false;
  picture.LastRow = static_cast<int16_t>(rows[n]);
  picture.LastColour = SampleColour(n, style.Coloured);
  Coverage coverage(style.NoRow);
  int unpainted = picture.Bottom - picture.Top + 1;
  while (unpainted > 0) {
    const int before = DrawnFrom(rows, style.NoRow, n - 1);
    if (before < 0) {
      std::fill(picture.Colour.begin(), picture.Colour.end(), uint8_t{0});
      return false;
    }
    const int end = rows[n];
    const int start = before >= 1 ? rows[before] : end;
    unpainted -= coverage.Paint(std::min(start, end), std::max(start, end), SampleColour(n, style.Coloured), picture);
    if (before == 0) break;
    n = before;
  }
  return true;
}
