#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "hosts/png/IndexedPng.h"
#include "hosts/web/PageBridge.h"

// Hands a picture to the page as its indexed PNG file, with its comment; after_piece is
// called as each piece of the file is encoded.
void GivePicture(PagePictureUse use, const IndexedImage& picture, std::span<const uint8_t> raw = {},
                 const std::function<void()>& after_piece = {});
