#pragma once

#include <cstdint>
#include <vector>

#include "diagram/SweepCanvas.h"

// A raster of colour indices of any size, drawn on as the screen is; whatever falls
// outside it is clipped.
class PictureRaster final : public SweepCanvas {
 public:
  PictureRaster(int width, int height);

  int Width() const { return Columns; }
  int Height() const { return Rows; }
  const std::vector<uint8_t>& Pixels() const { return Indices; }
  std::vector<uint8_t>& Pixels() { return Indices; }

  void MoveTo(int x, int y) override;
  void SetColor(int colour) override;
  void PutPixel(int x, int y, int colour) override;
  void LineTo(int x, int y) override;
  void PutColumn(int x, std::span<const uint8_t> colours) override;

 private:
  void Plot(int x, int y, uint8_t colour) {
    if (x >= 0 && x < Columns && y >= 0 && y < Rows) Indices[static_cast<size_t>(y) * Columns + x] = colour;
  }

  int Columns;
  int Rows;
  std::vector<uint8_t> Indices;
  int CurrentX = 0;
  int CurrentY = 0;
  uint8_t Colour = 15;
};
