#pragma once

struct Zor;

// The window value of every grid line: k along the top, y along the left edge.
void DrawAxisLabels(Zor& zor);
