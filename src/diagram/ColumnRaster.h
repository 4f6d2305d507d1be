#pragma once

#include <cstdint>
#include <span>

#include "diagram/RowSlots.h"
#include "diagram/SamplePixel.h"

// Where the rows of a column's samples (n from 1) are kept: every one of them, or
// the latest ones in a ring.
struct SampleRows {
  const uint16_t* First;  // slot 0
  RowSlots Slots;
  int Oldest;  // the earliest sample still kept
  const uint16_t& operator[](int n) const { return First[Slots.Of(n)]; }
};

// What one column leaves on the screen, apart from the lines that join it to its
// neighbours. Samples are taken in order, as they are computed, and in Lines mode
// the column's own lines are painted once the last one is taken.
struct ColumnPicture {
  int16_t X = 0;
  // By row, 0 where nothing is painted; NoRow, past the last, takes the dropped
  // samples. The room is the caller's.
  std::span<uint8_t> Colour;
  // The first and the last drawn sample, where the polyline comes in and goes out; row -1: none drawn.
  int16_t FirstRow = -1;
  uint8_t FirstColour = 0;
  int16_t LastRow = -1;
  uint8_t LastColour = 0;
  // The highest and the lowest row drawn.
  int16_t Top = 0;
  int16_t Bottom = -1;
};

struct RasterStyle {
  bool Coloured;
  bool Lines;
  uint16_t NoRow;    // the row of a dropped sample, past the raster's last
  uint8_t Mark = 0;  // painted over every colour of Points mode
};

// Notes the first drawn sample among samples first to last of side-by-side columns,
// the ones before first being noted: the rows of pictures[j] are those of rows, moved on by j.
void NoteFirstDrawn(RasterStyle style, SampleRows rows, int first, int last, std::span<ColumnPicture> pictures);

// Keeps what samples first to last of a column leave, over what the ones before left:
// in Points mode their pixels, in Lines mode the rows the column spans.
void KeepSamples(RasterStyle style, SampleRows rows, int first, int last, ColumnPicture& picture);

// Lines mode, once samples 1 to last are noted and kept: paints the column's own lines. False,
// with the lines left unpainted, when they need rows older than the oldest kept.
bool PaintLines(RasterStyle style, SampleRows rows, int last, ColumnPicture& picture);
