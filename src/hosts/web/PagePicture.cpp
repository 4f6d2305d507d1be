/*
 * Encodes an indexed picture as a PNG file in memory, then hands it to the page in a single call.
 */
#include "hosts/web/PagePicture.h"

#include <vector>

#include "hosts/png/PortablePng.h"

void GivePicture(PagePictureUse use, const IndexedImage& picture, std::span<const uint8_t> raw,
                 const std::function<void()>& after_piece) {
  std::vector<uint8_t> png;
  WritePortablePng(
      [&](std::span<const uint8_t> bytes) {
        if (after_piece) after_piece();
        png.insert(png.end(), bytes.begin(), bytes.end());
        return true;
      },
      picture);
  // The page script copies the file with slice, so the local vector may die afterwards.
  PageTakePicture(use, raw.data(), raw.size(), png.data(), png.size(), picture.Width, picture.Height);
}
