#include "hosts/web/RgbaPixels.h"

#include <algorithm>
#include <array>

void ToRgba(std::span<const uint8_t> indices, std::span<const Rgb> palette, std::vector<uint32_t>& rgba) {
  // Every byte value has an entry, so a stray index cannot read past the palette.
  std::array<uint32_t, 256> colours{};
  for (size_t i = 0; i < palette.size() && i < colours.size(); ++i)
    colours[i] = palette[i][0] | palette[i][1] << 8 | palette[i][2] << 16 | uint32_t{0xFF} << 24;
  rgba.resize(indices.size());
  std::transform(indices.begin(), indices.end(), rgba.begin(), [&colours](uint8_t index) { return colours[index]; });
}
