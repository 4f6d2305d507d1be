#pragma once

#include <cstdint>

class Surface;
struct ParameterSet;
struct Zor;

// The window value of every grid line: k along the top, y along the left edge.
void DrawAxisLabels(Zor& zor);
void DrawAxisLabels(Surface& screen, const ParameterSet& params, int16_t max_x, int16_t max_y);
