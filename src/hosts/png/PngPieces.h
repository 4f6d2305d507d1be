#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "hosts/png/IndexedPng.h"

// The parts of the program's own PNG encoding that the still and the animated
// writer share.

void PutBig32(std::vector<uint8_t>& to, uint32_t value);

// A chunk: its length, type, body and CRC.
bool WritePngChunk(const PngOutput& output, const char* type, std::span<const uint8_t> body);

// The signature, IHDR, PLTE, pHYs and the texts: everything before the image data.
bool WritePngStart(const PngOutput& output, const IndexedImage& image);

// Rows of 8-bit pixels, `Stride` apart: a whole image or a rectangle of one.
struct PixelRect {
  const uint8_t* First = nullptr;
  size_t Stride = 0;
  int Width = 0;
  int Height = 0;
};

// The zlib stream of the rows, each after its filter byte 0, handed to `piece` in
// parts of about DeflatePieceBytes, so that no more of it than that is held.
constexpr size_t DeflatePieceBytes = 1 << 16;
bool DeflateRows(const PixelRect& rect, const PngOutput& piece);
