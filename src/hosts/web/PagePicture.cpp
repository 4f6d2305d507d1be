#include "hosts/web/PagePicture.h"

#include <string>

void GivePicture(PagePictureUse use, const IndexedImage& picture, std::span<const uint8_t> raw) {
  std::string comment;
  for (const PngText& text : picture.Texts)
    if (text.Key == "Comment") comment = text.Text;
  // An Rgb is three bytes, so the palette is its triples one after another.
  static_assert(sizeof(Rgb) == 3);
  PageTakePicture(use, raw.data(), raw.size(), picture.Pixels.data(), picture.Width, picture.Height,
                  reinterpret_cast<const uint8_t*>(picture.Palette.data()), static_cast<int>(picture.Palette.size()),
                  comment.c_str(), picture.DotsPerInch);
}
