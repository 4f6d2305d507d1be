#pragma once

#include <string>

#include "hosts/keys/ExploredWindow.h"
#include "orbit/OrbitReading.h"
#include "state/ParameterSet.h"

// The values line the hosts show for a pixel of the diagram that p draws on the screen:
// k and y under it, then the reading of its column's orbit.
inline std::string ValuesLine(const ParameterSet& p, ScreenPixel at) {
  return ValuesAt({WindowOf(p), 639, 479}, at) + "  " + ReadingText(ReadOrbit(p, ColumnKOf(p, at.X)));
}
