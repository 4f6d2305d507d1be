#pragma once

#include <functional>

#include "hosts/png/IndexedPng.h"
#include "state/SweepPlan.h"

struct ParameterSet;

// The diagram of these values at `scale` times the screen, as an image: the 16
// colours, the parameter summary of a printout and the size as its comment, and 72
// dots per inch times the scale, so that it opens at the screen's size and prints
// sharply. Requires a valid window; after_band as DrawPicture calls it.
IndexedImage PictureImage(const ParameterSet& params, int scale, const SweepPlan& plan,
                          const std::function<void()>& after_band = {});

// How a picture of that scale is named and described: "2560x1920".
std::string PictureSize(int scale);
