#pragma once

#include "state/SweepPlan.h"

struct Zor;
struct SweepTarget;

// Every thread of the machine and the widest lanes its processor has.
SweepPlan MachinePlan();
bool Avx2Available();

// Every column from 0 to MaxX, as one new polyline in Lines mode. The side-by-side
// loops compute the columns apart from each other on worker threads, a band of them
// at a time, and the threads end before anything of a band is drawn; the plain loop
// (ReferenceSweep) draws each sample as it arises.
void Sweep(const SweepTarget& target, const SweepPlan& plan);
// How many bands a sweep of that many columns is made in, at most (the plain loop's aside).
int SweepBands(int columns, const SweepPlan& plan);
// The screen's diagram.
void Sweep(Zor& zor, const SweepPlan& plan);
void Sweep(Zor& zor);  // with the plan the host forced, else MachinePlan()
