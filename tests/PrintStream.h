#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Surface.h"

// The printer stream of one printout, written out from its layout so that tests
// can compare whole streams.
constexpr size_t RasterLength = 153887;  // reset, band spacing, 40 bands, text spacing

// The stream up to the text spacing for a black screen.
std::string BlackRaster();
// The stream up to the text spacing for a screen: each lit pixel (x, y) sets its
// pair of pins, bits 7-6, 5-4, 3-2 or 1-0 of byte (y mod 12) / 4, in print columns
// 2x and 2x + 1 of band y / 12.
std::string RasterOf(const Surface::Pixels& screen);
// Where data byte 0-2 of print column 0-1279 of band 0-39 lies in the stream.
size_t RasterByteOffset(int band, int column, int byte);

// The trailer's lines with the default parameters, without their line ends.
std::vector<std::string> DefaultTrailerLines();
// Lines as sent: each closed by CR LF.
std::string TrailerBytes(const std::vector<std::string>& lines);
