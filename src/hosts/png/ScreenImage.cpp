#include "hosts/png/ScreenImage.h"

#include "platform/Surface.h"

// Apart from the PNG code, so that a host without libpng saves the same pictures.
IndexedImage ScreenImage(const Surface& screen) {
  const Surface::Pixels& pixels = screen.Frame();
  return IndexedImage{
      Surface::Width, Surface::Height, {pixels.begin(), pixels.end()}, {VgaPalette.begin(), VgaPalette.end()}, {}};
}
