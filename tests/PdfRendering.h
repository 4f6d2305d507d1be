#pragma once

#include <filesystem>
#include <optional>

#include "hosts/png/IndexedPng.h"

// How many dots of a page picture differ in the PDF's first page, as poppler's
// pdftoppm renders it in grey at the picture's dots per inch (white paper, black
// dots); nothing when it cannot be rendered or the rendering has another size.
std::optional<int> DotsUnlikeThePage(const std::filesystem::path& pdf, const IndexedImage& page);
