#pragma once

#include <algorithm>
#include <vector>

// The middle of the values once sorted; of an even count, the upper of the two.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
