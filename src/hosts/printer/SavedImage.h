#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "hosts/png/IndexedPng.h"
#include "hosts/printer/NewFile.h"

// How an image becomes PNG bytes: WriteIndexedPng, or WritePortablePng for a picture.
using PngWriter = std::function<bool(const PngOutput& output, const IndexedImage& image)>;

// What writes a file's bytes into the NewFile given; false when it could not.
using FileWriter = std::function<bool(NewFile& file)>;

// A PNG file (a picture or a movie) saved through NewFile, whole or not at all and never
// over another file: in a folder (made when missing) as base.png, or base-1.png, ...;
// nothing is written when the file cannot be made.
Publication SaveInFolder(const std::filesystem::path& dir, const FileWriter& write, const std::string& base);
// Under exactly this name, or not at all (EEXIST when the name is taken).
Publication SaveAs(const std::filesystem::path& file, const FileWriter& write);

// An image saved as above.
Publication SaveImageInFolder(const std::filesystem::path& dir, const IndexedImage& image, const PngWriter& write,
                              const std::string& base);
// Under exactly this name, or not at all (EEXIST when the name is taken).
Publication SaveImageAs(const std::filesystem::path& file, const IndexedImage& image, const PngWriter& write);
