#pragma once

#include "diagram/LaneBatch.h"

struct Zor;

// How a sweep computes its columns; what it draws is the same for every plan.
struct SweepPlan {
  int Threads;
  LaneSet Lanes;
};

// Every thread of the machine and the widest lanes its processor has.
SweepPlan MachinePlan();

// Every column from 0 to MaxX, as one new polyline in Lines mode. The columns are
// computed apart from each other on worker threads, which end before anything is drawn.
void Sweep(Zor& zor, const SweepPlan& plan);
void Sweep(Zor& zor);  // with MachinePlan()
