#include "hosts/keys/ZoomPath.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Rho = 1.4142135623730951;  // sqrt 2
constexpr double Rho2 = 2;
constexpr double Rho4 = 4;
// Centres closer than this (in pixels squared) make a pure zoom.
constexpr double SameCentre_px2 = 1e-12;

// The hyperbolic functions from exp and log alone, whose results every host's library
// gives alike, so that a movie made in the browser matches one made on the desktop.
double Cosh(double x) {
  const double e = std::exp(x);
  return (e + 1 / e) / 2;
}
double Sinh(double x) {
  const double e = std::exp(x);
  return (e - 1 / e) / 2;
}
double Tanh(double x) { return 1 - 2 / (std::exp(2 * x) + 1); }
// ln(sqrt(b^2 + 1) - b), without the cancellation of that form for a large b.
double NegativeAsinh(double b) {
  const double a = std::log(std::fabs(b) + std::sqrt(b * b + 1));
  return b < 0 ? a : -a;
}

struct Sizes {
  double Size;
  double LogShape;
};
}  // namespace

ZoomPath::ZoomPath(const DiagramWindow& from, const DiagramWindow& to, int16_t max_x, int16_t max_y)
    : From(from), To(to) {
  KPerPixel = (from.Right - from.Left) / max_x;
  YPerPixel = (from.Top - from.Bottom) / max_y;
  ScreenShape = static_cast<double>(max_x) / max_y;
  const auto sizes = [&](const DiagramWindow& w) {
    const double width = (w.Right - w.Left) / KPerPixel, height = (w.Top - w.Bottom) / YPerPixel;
    return Sizes{std::sqrt(width * height * ScreenShape), std::log(width / height / ScreenShape)};
  };
  const Sizes start = sizes(from), end = sizes(to);
  StartSize = start.Size, StartLogShape = start.LogShape;
  EndSize = end.Size, EndLogShape = end.LogShape;
  EndX = ((to.Left + to.Right) / 2 - (from.Left + from.Right) / 2) / KPerPixel;
  EndY = ((to.Top + to.Bottom) / 2 - (from.Top + from.Bottom) / 2) / YPerPixel;

  const double d2 = EndX * EndX + EndY * EndY;
  PureZoom = d2 < SameCentre_px2;
  if (PureZoom) {
    Length_ = std::fabs(std::log(EndSize / StartSize)) / Rho;
    return;
  }
  const double d = std::sqrt(d2), w0 = StartSize, w1 = EndSize;
  const double b0 = (w1 * w1 - w0 * w0 + Rho4 * d2) / (2 * w0 * Rho2 * d);
  const double b1 = (w1 * w1 - w0 * w0 - Rho4 * d2) / (2 * w1 * Rho2 * d);
  R0 = NegativeAsinh(b0);
  Length_ = (NegativeAsinh(b1) - R0) / Rho;
}

DiagramWindow ZoomPath::At(double fraction) const {
  if (fraction <= 0) return From;
  if (fraction >= 1) return To;
  double along = fraction, size = 0;  // `along`: how far the centre has come, 0 ... 1
  if (PureZoom) {
    size = StartSize * std::exp(std::log(EndSize / StartSize) * fraction);
  } else {
    const double s = fraction * Length_, d = std::sqrt(EndX * EndX + EndY * EndY);
    along = StartSize / (Rho2 * d) * (Cosh(R0) * Tanh(Rho * s + R0) - Sinh(R0));
    size = StartSize * Cosh(R0) / Cosh(Rho * s + R0);
  }
  const double log_shape = StartLogShape + (EndLogShape - StartLogShape) * fraction;
  const double half_width = size * std::exp(log_shape / 2) * KPerPixel / 2;
  const double half_height = size * std::exp(-log_shape / 2) / ScreenShape * YPerPixel / 2;
  const double k = (From.Left + From.Right) / 2 + along * EndX * KPerPixel;
  const double y = (From.Top + From.Bottom) / 2 + along * EndY * YPerPixel;
  return MovedIntoLimits({k - half_width, k + half_width, y + half_height, y - half_height});
}

double ZoomPath::Duration_ms() const { return std::clamp(750 * Length_, 250.0, 600.0); }
