#pragma once

// Times the orbit's reading of one column and its whole panel, the strip's 640 readings
// included, at N = V = 1000 and at the heaviest, and prints the medians; false when the
// strip's readings are not each column's own.
bool TimeOrbitPanels();
