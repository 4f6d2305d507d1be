#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hosts/png/IndexedPng.h"

// An animated PNG written a frame at a time, through the program's own encoder, so
// that the browser writes the very bytes the desktop writes. Each frame after the first
// is stored as the rectangle that holds every pixel changed since the one before, over
// which it is drawn; a player shows every frame whole and exact. Only the frame before
// is held.
class AnimatedPng {
 public:
  // `look` gives the size, palette, texts and resolution; its pixels are not used.
  // The movie plays once, each frame for 1 / frames_per_second seconds.
  AnimatedPng(PngOutput output, const IndexedImage& look, int frame_count, int frames_per_second);

  // The next frame, Width x Height indices; false when the output failed or every
  // frame announced is written already.
  bool Add(std::span<const uint8_t> pixels);
  // The end of the file; false unless every frame announced was written.
  bool Finish();

 private:
  bool Control(int x, int y, int width, int height);

  PngOutput Output;
  int Width;
  int Height;
  int FrameCount;
  int FramesPerSecond;
  int Written = 0;
  uint32_t Sequence = 0;
  bool Failed = false;
  std::vector<uint8_t> Before;
};
