/*
 * Draws the diagram at a multiple of the screen's size and wraps its pixels, palette and text
 * summary into one IndexedImage.
 */
#include "hosts/printer/PictureImage.h"

#include <string>
#include <utility>

#include "diagram/DiagramPicture.h"
#include "hosts/printer/PagePreview.h"
#include "platform/Surface.h"
#include "printout/Trailer.h"

namespace {
constexpr int ScreenDotsPerInch = 72;
}  // namespace

std::string PictureSize(int scale) {
  return std::to_string(Surface::Width * scale) + "x" + std::to_string(Surface::Height * scale);
}

IndexedImage PictureImage(const ParameterSet& params, int scale, const SweepPlan& plan,
                          const std::function<void()>& after_band) {
  PictureRaster picture = DrawPicture(params, scale, plan, after_band);
  std::vector<std::string> lines = TrailerLines(params);
  lines.push_back(PictureSize(scale) + " pixels, " + std::to_string(scale) + " times the screen");
  // Braces evaluate left to right, so width and height are read before the pixels are moved out.
  // At scale 4 the density is 72 * 4 = 288 dots per inch.
  return {picture.Width(),
          picture.Height(),
          std::move(picture.Pixels()),
          {VgaPalette.begin(), VgaPalette.end()},
          {{"Comment", TextComment(lines)}},
          ScreenDotsPerInch * scale};
}
