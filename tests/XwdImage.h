#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosts/png/IndexedPng.h"

// A window dump as xwd writes it, decoded for true-colour visuals of 24 or 32 bits a pixel.
struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<Rgb> Pixels;  // row by row from the top
};
std::optional<RgbImage> DecodeXwd(const std::string& bytes);
