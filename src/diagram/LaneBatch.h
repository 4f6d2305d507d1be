#pragma once

#include <cstdint>

#include "diagram/SamplePixel.h"

// The instruction sets the columns can be stepped with side by side.
enum class LaneSet { Portable, Avx2 };
bool Avx2Available();

// Columns are stepped side by side, one per lane.
constexpr int BatchLanes = 16;

// The orbits of up to BatchLanes columns, stepped together from the seed until every
// lane is known to repeat or the last plotted value is reached. Orbit index 0 is the
// seed; sample n (from 1) is index Invis + n - 1.
struct LaneBatch {
  // Set by the caller.
  double K[BatchLanes];
  uint32_t Idle;  // one bit per lane without a column
  double Seed;
  double FM;
  int Invis;    // at least 0
  int Visible;  // at least 1
  SampleWindow Window;
  // The row of sample n in lane j goes to Rows[(n - 1) * BatchLanes + j]; room for Visible samples.
  uint16_t* Rows;

  // Set by the stepping.
  int Reached;  // the last orbit index computed, the same for every lane
  double Y[BatchLanes];  // each lane's value there
  // A lane found to repeat: from sample PeriodFrom on (at least 1), sample n + Period
  // has the row of sample n. Period 0: no repetition found.
  int Period[BatchLanes];
  int PeriodFrom[BatchLanes];
};

void StepLanesPortable(LaneBatch& batch);
void StepLanesAvx2(LaneBatch& batch);  // only where Avx2Available()
