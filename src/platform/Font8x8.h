#pragma once

#include <array>
#include <cstdint>

// The built-in 8 x 8 font, codes 0-127: eight rows from the top, bit 7 the leftmost pixel.
using Glyph = std::array<uint8_t, 8>;
extern const std::array<Glyph, 128> Font8x8;
