#pragma once

#include <string>

#include "hosts/png/IndexedPng.h"

// A printed page as a one-page PDF of the size it covers: the page picture placed
// at its dots per inch, every dot kept (a 1-bit image of the dots, embedded as it
// is, never resampled), with the summary as the document's subject. Written a
// piece at a time to the output, as a PNG is; false when a piece could not be
// written or cairo failed.
bool WritePagePdf(const PngOutput& output, const IndexedImage& page, const std::string& subject);
