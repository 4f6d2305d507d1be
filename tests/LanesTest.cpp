#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "diagram/LaneBatch.h"
#include "diagram/SamplePixel.h"
#include "diagram/Sweep.h"
#include "state/ParameterSet.h"

namespace {

// Keeps the rows of the seed, the only plotted sample.
struct SeedRows final : RowSink {
  void Stored(int, int, uint32_t) override { ++Calls; }
  std::vector<uint16_t> Ring = std::vector<uint16_t>(size_t{RingSamples} * BatchLanes, 0xBEEF);
  int Calls = 0;
};

// Rows computed side by side round, and drop what lies outside, as RowOf does: at
// every half row, every whole row and both ends of the window, to the last bit.
TEST(Lanes, RowsAreThoseOfRowOfAtEveryRoundingEdge) {
  ParameterSet p;
  LoadDefaults(p);
  p.Bottom = 0;
  p.Top = 479;  // py is about y
  const SampleWindow window = WindowOf(p, 639, 479);
  std::vector<double> values = {-0.0, std::numeric_limits<double>::denorm_min(), -1e-300,
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  for (int m = 0; m <= 479; ++m) {
    for (const double edge : {m + 0.5, static_cast<double>(m)}) {
      double below = edge, above = edge;
      values.push_back(edge);
      for (int i = 0; i < 4; ++i) {
        values.push_back(below = std::nextafter(below, -1.0));
        values.push_back(above = std::nextafter(above, 1e9));
      }
    }
  }
  for (const SweepLoop lanes : {SweepLoop::Portable, SweepLoop::Avx2}) {
    if (lanes == SweepLoop::Avx2 && !Avx2Available()) continue;
    for (const double y : values) {
      SCOPED_TRACE(testing::Message() << (lanes == SweepLoop::Avx2 ? "AVX2 " : "portable ") << y);
      SeedRows sink;
      LaneBatch batch{};
      std::vector<uint8_t> points(size_t{BatchLanes} * LaneBatch::PointRows);
      batch.Points = points.data();
      for (double& k : batch.K) k = 1;
      batch.Seed = y;
      batch.FM = 1;
      batch.Visible = 1;
      batch.Window = window;
      batch.Rows = sink.Ring.data();
      batch.Sink = &sink;
      lanes == SweepLoop::Avx2 ? StepLanesAvx2(batch) : StepLanesPortable(batch);
      ASSERT_EQ(sink.Calls, 1);
      for (int lane = 0; lane < BatchLanes; ++lane) ASSERT_EQ(sink.Ring[lane], RowOf(window, y)) << "lane " << lane;
    }
  }
}

}  // namespace
