#pragma once

#include "hosts/png/IndexedPng.h"

// An indexed PNG encoded by this code alone, so that the browser build, which has no
// zlib, writes the very bytes the desktop writes: 8 bits a pixel, no filter, one
// deflate block of fixed codes whose repeats are runs and the row above.
bool WritePortablePng(const PngOutput& output, const IndexedImage& image);
