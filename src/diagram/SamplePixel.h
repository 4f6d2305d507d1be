#pragma once

#include <cstdint>

struct ParameterSet;

// Where samples land: the window and the screen, fixed for one sweep.
struct SampleWindow {
  double Left;
  double Width;  // Right - Left
  double Bottom;
  double Height;  // Top - Bottom
  double MaxX;
  double MaxY;
};

SampleWindow WindowOf(const ParameterSet& params, int16_t max_x, int16_t max_y);

// The pixel column of parameter k, or -1 when its samples fall outside the window.
int ColumnOf(const SampleWindow& window, double k);

// The screen row of value y, or NoRow when it falls outside the window.
constexpr uint16_t NoRow = 0xFFFF;
uint16_t RowOf(const SampleWindow& window, double y);

// The colour the screen keeps for the n-th plotted iterate of a column (from 1).
uint8_t SampleColour(int n, bool coloured);
