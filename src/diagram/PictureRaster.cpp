/*
 * Draws pixels, lines and whole columns into a row-by-row array of colour indices, with a pen
 * position and colour that carry over from call to call.
 */
#include "diagram/PictureRaster.h"

#include "platform/LineTrace.h"

PictureRaster::PictureRaster(int width, int height)
    : Columns(width), Rows(height), Indices(static_cast<size_t>(width) * height) {}

void PictureRaster::MoveTo(int x, int y) {
  CurrentX = x;
  CurrentY = y;
}

void PictureRaster::SetColor(int colour) { Colour = static_cast<uint8_t>(colour & 15); }

void PictureRaster::PutPixel(int x, int y, int colour) { Plot(x, y, static_cast<uint8_t>(colour & 15)); }

void PictureRaster::LineTo(int x, int y) {
  TraceLine(CurrentX, CurrentY, x, y, [this](int px, int py, unsigned) { Plot(px, py, Colour); });
  MoveTo(x, y);
}

// Needs at least Rows entries in colours; an entry of 0 leaves the pixel already there.
void PictureRaster::PutColumn(int x, std::span<const uint8_t> colours) {
  if (x < 0 || x >= Columns) return;
  for (int y = 0; y < Rows; ++y)
    if (colours[y] != 0) Indices[static_cast<size_t>(y) * Columns + x] = colours[y] & 15;
}
