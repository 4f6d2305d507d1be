#pragma once

#include <cstdint>

#include "hosts/keys/ZoomTypist.h"

// A box being marked on the diagram, between the pixel pressed and the one under the
// pointer now, both on the screen.
struct MarkedBox {
  ScreenPixel From;
  ScreenPixel To;
};

// Draws the box's outline into the window's copy of the screen (32-bit pixels, `pitch`
// bytes a row), never into the program's screen: each outline pixel takes the opposite
// colour, so the box shows over every colour of the diagram.
void DrawPointerBox(void* pixels, int pitch, const MarkedBox& box);
