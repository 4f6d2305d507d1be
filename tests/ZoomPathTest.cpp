#include <gtest/gtest.h>

#include <cmath>

#include "hosts/keys/ZoomPath.h"
#include "state/ParameterSet.h"

namespace {

constexpr int16_t MaxX = 639, MaxY = 479;
const DiagramWindow Whole{-1.0, 3.1, 1.5, 0.0};
const DiagramWindow Default{2.8, 3.0, 1.5, 0.0};

double Width(const DiagramWindow& w) { return w.Right - w.Left; }
double Height(const DiagramWindow& w) { return w.Top - w.Bottom; }
double CentreK(const DiagramWindow& w) { return (w.Left + w.Right) / 2; }
double CentreY(const DiagramWindow& w) { return (w.Top + w.Bottom) / 2; }

void ExpectNear(double expected, double actual, const char* what, double fraction) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected) + 1e-15) << what << " at " << fraction;
}

TEST(ZoomPath, StartsAndEndsExactlyOnItsWindows) {
  const struct {
    DiagramWindow From, To;
  } cases[] = {
      {Default, {2.83, 2.86, 1.2, 0.3}},  // a box of another shape, off centre
      {{2.83, 2.86, 1.2, 0.3}, Default},  // Back from it
      {Default, {2.9, 3.1, 1.5, 0.0}},    // a pan
      {Whole, {2.8281, 2.8301, 0.51, 0.49}}, {Default, Default},
  };
  for (const auto& c : cases) {
    const ZoomPath path(c.From, c.To, MaxX, MaxY);
    EXPECT_EQ(path.At(0), c.From);
    EXPECT_EQ(path.At(1), c.To);
  }
}

// A zoom about the centre: the centre stays, each size changes by the same factor each
// equal step of the way.
TEST(ZoomPath, APureZoomKeepsItsCentreAndChangesSizeGeometrically) {
  const DiagramWindow to{2.875, 2.925, 0.9375, 0.5625};  // a quarter of Default's size, same centre
  for (const auto& [from, end] : {std::pair{Default, to}, std::pair{to, Default}}) {
    const ZoomPath path(from, end, MaxX, MaxY);
    EXPECT_NEAR(path.Length(), std::log(4.0) / std::sqrt(2.0), 1e-12);
    double last_width = Width(from);
    for (const double t : {0.1, 0.25, 0.5, 0.75, 0.9}) {
      const DiagramWindow w = path.At(t);
      ExpectNear(Width(from) * std::pow(Width(end) / Width(from), t), Width(w), "width", t);
      ExpectNear(Height(from) * std::pow(Height(end) / Height(from), t), Height(w), "height", t);
      ExpectNear(CentreK(from), CentreK(w), "centre k", t);
      ExpectNear(CentreY(from), CentreY(w), "centre y", t);
      EXPECT_EQ(Width(w) < last_width, Width(end) < Width(from)) << t;
      last_width = Width(w);
    }
  }
}

// A pan at one size zooms out on the way, most at half way, where a window w pixels wide
// that goes d pixels is sqrt(w^2 + d^2) wide; the path is 2 asinh(d / w) / rho long.
TEST(ZoomPath, APanZoomsOutHalfWayAsFarAsItsDistanceAsks) {
  const struct {
    DiagramWindow To;
    double Distance_px;
  } cases[] = {
      {{2.9, 3.1, 1.5, 0.0}, 319.5},  // half a screen right
      {{2.6, 2.8, 1.5, 0.0}, 639.0},  // a screen left
      {{2.8, 3.0, 1.8, 0.3}, 95.8},   // a fifth of the height up
  };
  for (const auto& c : cases) {
    const ZoomPath path(Default, c.To, MaxX, MaxY);
    const double w = MaxX, d = c.Distance_px;
    EXPECT_NEAR(path.Length(), 2 * std::asinh(d / w) / std::sqrt(2.0), 1e-9);
    const DiagramWindow middle = path.At(0.5);
    ExpectNear(Width(Default) * std::sqrt(w * w + d * d) / w, Width(middle), "width", 0.5);
    ExpectNear((CentreK(Default) + CentreK(c.To)) / 2, CentreK(middle), "centre k", 0.5);
    ExpectNear((CentreY(Default) + CentreY(c.To)) / 2, CentreY(middle), "centre y", 0.5);
  }
}

// A box of another shape than the screen: its two sizes' ratio changes logarithmically.
TEST(ZoomPath, AnotherShapeComesLogarithmically) {
  const DiagramWindow to{2.85, 2.9, 1.0, 0.0};  // k a quarter, y two thirds
  const ZoomPath path(Default, to, MaxX, MaxY);
  const double start = Width(Default) / Height(Default), end = Width(to) / Height(to);
  for (const double t : {0.2, 0.5, 0.8}) {
    const DiagramWindow w = path.At(t);
    ExpectNear(start * std::pow(end / start, t), Width(w) / Height(w), "shape", t);
  }
}

// Near the limits the zoom out of a long pan stays inside them, at its size.
TEST(ZoomPath, EveryWindowOnTheWayIsWithinTheLimits) {
  const ZoomPath path({-1.0, -0.5, 10.0, 9.0}, {2.6, 3.1, 1.0, 0.0}, MaxX, MaxY);
  for (int step = 1; step < 20; ++step) {
    const DiagramWindow w = path.At(step / 20.0);
    EXPECT_GE(w.Left, limits::Left.Low);
    EXPECT_LE(w.Right, limits::Right.High);
    EXPECT_LE(w.Top, limits::Top.High);
    EXPECT_GE(w.Bottom, limits::Bottom.Low);
    EXPECT_LT(w.Left, w.Right);
    EXPECT_LT(w.Bottom, w.Top);
  }
}

TEST(ZoomPath, AGlideLastsByItsLength) {
  const DiagramWindow notch{2.82, 2.98, 1.2, 0.0};  // 1.25 times in about a point
  EXPECT_EQ(ZoomPath(Default, notch, MaxX, MaxY).Duration_ms(), 250);
  EXPECT_EQ(ZoomPath(Whole, {2.8281, 2.8301, 0.51, 0.49}, MaxX, MaxY).Duration_ms(), 600);
  const ZoomPath half(Default, {2.85, 2.95, 1.125, 0.375}, MaxX, MaxY);  // twice in about the centre
  EXPECT_NEAR(half.Duration_ms(), 750 * std::log(2.0) / std::sqrt(2.0), 1e-9);
}

}  // namespace
