#pragma once

#include <cstdint>

struct Zor;

// Draws one sample (k, y) of the diagram as a pixel, or in Lines mode as the next
// vertex of the diagram's one polyline; a sample outside the window is dropped.
void PlotSample(Zor& zor, double k, double y, int16_t colour);
