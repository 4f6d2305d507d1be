#pragma once

struct Zor;

// Dotted dark-grey rectangle along the screen's edges.
void DrawFrame(Zor& zor);
// The frame and a dotted grid of 8 bands down and 10 across.
void DrawGrid(Zor& zor);
