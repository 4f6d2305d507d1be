#pragma once

#include <cstdint>

#include "hosts/png/IndexedPng.h"
#include "platform/Surface.h"

// A palette colour as a window's 32-bit pixel, opaque.
uint32_t Argb(const Rgb& rgb);

// Puts a screen's colour indices, in the VGA palette, into a texture's 32-bit pixels
// (`pitch` bytes a row), as a window shows them.
void PutArgbScreen(const Surface::Pixels& screen, void* pixels, int pitch);
