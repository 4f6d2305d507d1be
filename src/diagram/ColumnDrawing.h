#pragma once

#include <span>

#include "diagram/ColumnRaster.h"

struct SweepTarget;

// Puts resolved columns on the canvas in sweep order, as drawing every sample in turn
// would leave it: in Lines mode each column's line comes in from the last drawn
// sample before it (where the pen stands, once a sample is drawn), and the pen and
// colour end at the last drawn sample.
void DrawColumns(const SweepTarget& target, std::span<const ColumnPicture> pictures);
