#pragma once

#include <cstdint>
#include <span>

#include "hosts/png/IndexedPng.h"
#include "hosts/web/PageBridge.h"

// Hands a picture to the page as its indexed PNG file, with its comment.
void GivePicture(PagePictureUse use, const IndexedImage& picture, std::span<const uint8_t> raw = {});
