#pragma once

#include "hosts/png/IndexedPng.h"

class Surface;
struct ParameterSet;

// A screenshot: the screen as it is, with the parameter summary of a printout as its
// comment, so that a saved screen says how it was made.
IndexedImage ScreenshotImage(const Surface& screen, const ParameterSet& params);
