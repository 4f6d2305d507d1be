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
// bytes a row), never into the program's screen: dashes of white and black, fixed to
// the screen, so that one of the two shows over any colour (an inverted pixel is lost
// among dense colours). The page draws the same dashes.
void DrawPointerBox(void* pixels, int pitch, const MarkedBox& box);
