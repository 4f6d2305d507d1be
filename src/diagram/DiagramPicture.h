#pragma once

#include <functional>

#include "diagram/PictureRaster.h"
#include "state/SweepPlan.h"

struct ParameterSet;

// A picture's size is a whole factor of the screen's, up to this.
constexpr int MostPictureScale = 8;

// The diagram of these values at `scale` (1 to MostPictureScale) times the screen,
// every pixel computed: its columns are the k values of a sweep across 640 * scale
// columns, its rows the heights of 480 * scale rows. The frame, the grid and the axis
// labels are the screen's, each of their pixels drawn as a scale x scale block, so that
// scale 1 is the screen's diagram itself. Requires a valid window. after_band is called
// as each band of columns is done.
PictureRaster DrawPicture(const ParameterSet& params, int scale, const SweepPlan& plan,
                          const std::function<void()>& after_band = {});
