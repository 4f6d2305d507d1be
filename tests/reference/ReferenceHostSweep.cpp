// Linked into the headless host in place of the system's sweep: the linker finds this
// Sweep before the library's, so that host draws every diagram with the plain loop.
// Whole-process timings of the two hosts compare the sweep as a user meets it.
#include "ReferenceSweep.h"
#include "diagram/Sweep.h"

void Sweep(Zor& zor) { ReferenceSweep(zor); }
