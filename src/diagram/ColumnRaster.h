#pragma once

#include <array>
#include <cstdint>

#include "diagram/ColumnOrbit.h"
#include "platform/Surface.h"

struct ParameterSet;

// What one column leaves on the screen once all its samples are drawn, apart from
// the lines that join it to its neighbours.
struct ColumnPicture {
  int16_t X = 0;
  std::array<uint8_t, Surface::Height> Colour{};  // by row; 0: not painted
  // The first and the last drawn sample, where the polyline comes in and goes out; row -1: none drawn.
  int16_t FirstRow = -1;
  uint8_t FirstColour = 0;
  int16_t LastRow = -1;
  uint8_t LastColour = 0;
};

// Resolves a column drawn at picture.X in the mode and colours of params.
void RasterColumn(const ParameterSet& params, ColumnRows rows, ColumnPicture& picture);
