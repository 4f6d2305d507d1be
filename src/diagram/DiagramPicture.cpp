/*
 * Builds the scaled diagram in layers on one raster: frame and grid first, then the sweep's
 * samples, then the axis labels. The first and last layers are drawn at screen size on temporary
 * surfaces and enlarged by Overlay, while the sweep works at the raster's full resolution. Overlay
 * skips colour 0, so blank pixels leave the layer beneath intact.
 */
#include "diagram/DiagramPicture.h"

#include <algorithm>
#include <memory>

#include "diagram/AxisLabels.h"
#include "diagram/ColumnRaster.h"
#include "diagram/FrameAndGrid.h"
#include "diagram/Sweep.h"
#include "platform/NoDisplay.h"
#include "platform/Surface.h"
#include "state/ParameterSet.h"

static_assert(MostPictureScale * Surface::Height <= MostRasterRows);

namespace {

constexpr int16_t ScreenMaxX = Surface::Width - 1;
constexpr int16_t ScreenMaxY = Surface::Height - 1;

// Every pixel drawn on the screen as a block over the picture.
void Overlay(const Surface::Pixels& screen, int scale, PictureRaster& picture) {
  const auto width = static_cast<size_t>(picture.Width());
  for (int sy = 0; sy < Surface::Height; ++sy)
    for (int sx = 0; sx < Surface::Width; ++sx) {
      const uint8_t colour = screen[sy * Surface::Width + sx];
      if (colour == 0) continue;
      // At scale 2 the width is 1280, so screen pixel (3, 1) starts at (1280 + 3) * 2 = 2566,
      // which is row 2, column 6.
      uint8_t* block = picture.Pixels().data() + (static_cast<size_t>(sy) * width + sx) * scale;
      for (int y = 0; y < scale; ++y) std::fill_n(block + y * width, scale, colour);
    }
}

}  // namespace

PictureRaster DrawPicture(const ParameterSet& params, int scale, const SweepPlan& plan,
                          const std::function<void()>& after_band) {
  NoDisplay none;
  const bool grid = IsOn(params.Grid);
  PictureRaster picture(Surface::Width * scale, Surface::Height * scale);
  {
    const auto under = std::make_unique<Surface>(none);
    DrawFrame(*under, ScreenMaxX, ScreenMaxY);
    if (grid) DrawGrid(*under, ScreenMaxX, ScreenMaxY);
    Overlay(under->Frame(), scale, picture);
  }
  bool first_point = true;
  Sweep({params, static_cast<int16_t>(picture.Width() - 1), static_cast<int16_t>(picture.Height() - 1), picture,
         first_point, after_band},
        plan);
  // Labels go on top of the samples.
  if (grid) {
    // A fresh surface, since reusing the first would stamp the grid over the samples.
    const auto over = std::make_unique<Surface>(none);
    DrawAxisLabels(*over, params, ScreenMaxX, ScreenMaxY);
    Overlay(over->Frame(), scale, picture);
  }
  return picture;
}
