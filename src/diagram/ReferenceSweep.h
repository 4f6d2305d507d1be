#pragma once

struct Zor;
struct SweepTarget;

// The diagram's columns drawn by the plainest loop there is: each iterate computed
// and plotted where it arises, no column ended early. What any organisation of the
// sweep must reproduce pixel for pixel.
void ReferenceSweep(const SweepTarget& target);
void ReferenceSweep(Zor& zor);  // on the screen
