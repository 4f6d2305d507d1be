#pragma once

#include <span>

struct ParameterSet;
struct Zor;

// One column's orbit from Seed: Invis steps unplotted, then up to Visible plotted
// values stored in samples (at least Visible long). Returns how many it stored: it
// stops at the first value that is not finite, since the orbit never becomes finite
// again and such a value always falls outside the window.
int ComputeColumn(const ParameterSet& params, double k, std::span<double> samples);

// Plots one column's samples in order, the n-th (from 1) in colour n when Color is on.
void DrawColumn(Zor& zor, double k, std::span<const double> samples);

// Every column from 0 to MaxX, computed and then drawn, as one new polyline in Lines mode.
void Sweep(Zor& zor);
