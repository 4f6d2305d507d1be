#pragma once

#include <cstdint>

// Everything the user can set; one of it lives for the whole run.
struct ParameterSet {
  int16_t Visible;
  int16_t Invis;
  double Seed;
  double FM;
  double Left;
  double Right;
  double Top;
  double Bottom;
  uint8_t Color;
  uint8_t Print;
  uint8_t Grid;
  uint8_t Mode;  // on: Points, off: Lines
  bool operator==(const ParameterSet&) const = default;
};

// The closed range a real field is limited to.
struct RealLimits {
  double Low;
  double High;
};

namespace limits {
constexpr RealLimits Left{-1.0, 3.1};
constexpr RealLimits Right{-1.0, 3.1};
constexpr RealLimits Top{0.0, 10.0};
constexpr RealLimits Bottom{-1.0, 9.0};
constexpr RealLimits Seed{0.0, 1.5};
constexpr RealLimits FM{0.0, 2.0};
}  // namespace limits

void LoadDefaults(ParameterSet& params);
void EnterReal(double& field, RealLimits limits, double value);
void EnterCount(int16_t& field, double value);
void ToggleSwitch(uint8_t& field);
inline bool IsOn(uint8_t field) { return field != 0; }
