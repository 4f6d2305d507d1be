#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "diagram/SamplePixel.h"
#include "hosts/keys/DeepestZoom.h"
#include "hosts/keys/ExploredWindow.h"
#include "state/ParameterSet.h"

namespace {

constexpr int16_t MaxX = 639, MaxY = 479;

WindowOnScreen OnScreen(const DiagramWindow& w) { return {w, MaxX, MaxY}; }

// The window `factor` times as wide and high about its middle.
DiagramWindow Scaled(const DiagramWindow& w, double factor) {
  const double k = w.Left + (w.Right - w.Left) / 2, y = w.Bottom + (w.Top - w.Bottom) / 2;
  return {k - (k - w.Left) * factor, k + (w.Right - k) * factor, y + (w.Top - y) * factor, y - (y - w.Bottom) * factor};
}

// How many columns of the screen the sweep's samples of this window land in.
int ColumnsDrawn(const DiagramWindow& w) {
  ParameterSet defaults{};
  LoadDefaults(defaults);
  const SampleWindow window = WindowOf(WithWindow(defaults, w), MaxX, MaxY);
  std::set<int> columns;
  for (int col = 0; col <= MaxX; ++col) columns.insert(ColumnOf(window, OnScreen(w).KOfColumn(col)));
  columns.erase(-1);
  return static_cast<int>(columns.size());
}

TEST(DeepestZoom, AWindowTooDeepIsWidenedToTheNarrowestThatResolvesAboutItsAnchor) {
  const struct {
    const char* name;
    DiagramWindow asked;
    double anchor_k, anchor_y;
  } cases[] = {
      {"k too narrow", {2.8291079812206603, 2.8291079812206603 + 1e-14, 0.9, 0.1}, 2.8291079812206603, 0.5},
      {"y too narrow", {2.5, 3.0, 0.6 + 1e-15, 0.6}, 2.75, 0.6 + 1e-15},
      {"both, anchor off the middle", {1.0, 1.0 + 1e-13, 1.3 + 2e-14, 1.3}, 1.0 + 2.5e-14, 1.3 + 1.5e-14},
      {"against the right limit", {3.1 - 1e-14, 3.1, 1, 0}, 3.1, 0.5},
      {"against the top limit", {0, 3, 10, 10 - 1e-15}, 1.5, 10},
      {"a single k", {2.0, 2.0, 1, 0}, 2.0, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(Resolvable(OnScreen(c.asked)));
    const HeldWindow held = HeldAtDeepest(c.asked, c.anchor_k, c.anchor_y, MaxX, MaxY);
    EXPECT_TRUE(held.Deepest);
    const DiagramWindow& w = held.Window;
    EXPECT_TRUE(Resolvable(OnScreen(w)));
    // The deepest, to within the unevenness of rounding: half as wide no longer resolves.
    EXPECT_FALSE(Resolvable(OnScreen(Scaled(w, 0.5))));
    EXPECT_EQ(ColumnsDrawn(w), MaxX);  // the last column's k is the window's edge, never drawn
    EXPECT_TRUE(w.Left >= limits::Left.Low && w.Right <= limits::Right.High);
    EXPECT_TRUE(w.Bottom >= limits::Bottom.Low && w.Top <= limits::Top.High);
    // An axis that resolved stays as it was; the anchor keeps its place (to rounding).
    if (Resolvable(OnScreen({c.asked.Left, c.asked.Right, 1, 0}))) {
      EXPECT_EQ(w.Left, c.asked.Left);
      EXPECT_EQ(w.Right, c.asked.Right);
    }
    if (w.Left > limits::Left.Low && w.Right < limits::Right.High && c.asked.Right > c.asked.Left) {
      const double at = (c.anchor_k - c.asked.Left) / (c.asked.Right - c.asked.Left);
      EXPECT_NEAR((c.anchor_k - w.Left) / (w.Right - w.Left), at, 1e-2);
    }
    // Held again, the deepest window stays.
    EXPECT_EQ(HeldAtDeepest(w, c.anchor_k, c.anchor_y, MaxX, MaxY).Window, w);
  }
}

TEST(DeepestZoom, WindowsThatResolveComeBackAsTheyAre) {
  const DiagramWindow cases[] = {{0, 3, 1.5, 0}, {2.8291079, 2.8291079 + 1e-10, 0.7 + 1e-10, 0.7}, {-1, 3.1, 10, -1}};
  for (const DiagramWindow& w : cases) {
    EXPECT_TRUE(Resolvable(OnScreen(w)));
    const HeldWindow held = HeldAtDeepest(w, MaxX, MaxY);
    EXPECT_FALSE(held.Deepest);
    EXPECT_EQ(held.Window, w);
  }
}

}  // namespace
