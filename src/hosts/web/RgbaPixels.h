#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hosts/png/IndexedPng.h"

// Palette indices as the RGBA bytes a canvas takes (R, G, B, A in memory order).
void ToRgba(std::span<const uint8_t> indices, std::span<const Rgb> palette, std::vector<uint32_t>& rgba);
