/*
 * Defines the glyph table that Surface reads when it draws text.
 */
#include "platform/Font8x8.h"

const std::array<Glyph, 128> Font8x8{};
