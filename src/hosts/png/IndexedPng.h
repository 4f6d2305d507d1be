#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Surface;

using Rgb = std::array<uint8_t, 3>;

struct PngText {
  std::string Key;
  std::string Text;
};

// A palette image: one byte per pixel, each an index into the palette.
struct IndexedImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
  std::vector<Rgb> Palette;
  std::vector<PngText> Texts;
  int DotsPerInch = 0;              // the size it prints at, when it has one
  std::vector<uint8_t> Alpha = {};  // opacity of the first palette entries (read only); the rest are opaque
};

// The standard 16-colour EGA/VGA palette.
extern const std::array<Rgb, 16> VgaPalette;

// Where an encoded image goes, a piece at a time; false when a piece could not be written.
using PngOutput = std::function<bool(std::span<const uint8_t> bytes)>;

bool WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image);
// For a file that must be written through the descriptor that created it.
bool WriteIndexedPng(const PngOutput& output, const IndexedImage& image);
std::optional<IndexedImage> ReadIndexedPng(const std::filesystem::path& path);
std::optional<IndexedImage> ReadIndexedPng(std::span<const uint8_t> bytes);

IndexedImage ScreenImage(const Surface& screen);
