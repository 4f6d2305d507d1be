#pragma once

#include <cstdint>

class Surface;
struct Zor;

// Dotted dark-grey rectangle along the screen's edges.
void DrawFrame(Zor& zor);
void DrawFrame(Surface& screen, int16_t max_x, int16_t max_y);
// The frame and a dotted grid of 8 bands down and 10 across.
void DrawGrid(Zor& zor);
void DrawGrid(Surface& screen, int16_t max_x, int16_t max_y);
