#pragma once

#include "hosts/png/IndexedPng.h"

class Surface;

// The screen as it is: 640 x 480 in the 16 colours.
IndexedImage ScreenImage(const Surface& screen);
