#include "diagram/Sweep.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "diagram/Map.h"
#include "diagram/PlotSample.h"
#include "interaction/Zor.h"

int ComputeColumn(const ParameterSet& params, double k, std::span<double> samples) {
  double y = params.Seed;
  for (int i = 0; i < params.Invis; ++i) {
    if (!std::isfinite(y)) return 0;
    y = NextValue(y, k, params.FM);
  }
  for (int n = 0; n < params.Visible; ++n) {
    if (!std::isfinite(y)) return n;
    samples[n] = y;
    y = NextValue(y, k, params.FM);
  }
  return std::max<int>(params.Visible, 0);
}

void DrawColumn(Zor& zor, double k, std::span<const double> samples) {
  const bool coloured = IsOn(zor.Params.Color);
  for (size_t i = 0; i < samples.size(); ++i)
    PlotSample(zor, k, samples[i], coloured ? static_cast<int16_t>(i + 1) : int16_t{7});
}

void Sweep(Zor& zor) {
  const ParameterSet& p = zor.Params;
  zor.FirstPoint = true;
  const double step = (p.Right - p.Left) / static_cast<double>(zor.MaxX);
  std::vector<double> samples(std::max<int>(p.Visible, 0));
  for (int col = 0; col <= zor.MaxX; ++col) {
    const double k = col * step + p.Left;
    const int count = ComputeColumn(p, k, samples);
    DrawColumn(zor, k, std::span<const double>(samples).first(count));
  }
}
