#pragma once

#include <span>

#include "diagram/ColumnRaster.h"

struct Zor;

// Puts resolved columns on the screen in sweep order, as drawing every sample in turn
// would leave it: in Lines mode each column's line comes in from the last drawn
// sample before it, and the pen and colour end at the last drawn sample.
void DrawColumns(Zor& zor, std::span<const ColumnPicture> pictures);
