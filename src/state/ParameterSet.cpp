#include "state/ParameterSet.h"

#include <cmath>

void LoadDefaults(ParameterSet& params) {
  params = ParameterSet{
      .Visible = 1,
      .Invis = 1,
      .Seed = 0.2,
      .FM = 1.0,
      .Left = 0.0,
      .Right = 3.0,
      .Top = 1.5,
      .Bottom = 0.0,
      .Color = 0,
      .Print = 0,
      .Grid = 0,
      .Mode = 1,
  };
}

void EnterReal(double& field, RealLimits limits, double value) {
  if (value < limits.Low)
    field = limits.Low;
  else if (value > limits.High)
    field = limits.High;
  else
    field = value;
}

void EnterCount(int16_t& field, double value) {
  if (value > 32767.0) {
    field = 32767;
    return;
  }
  // std::round rounds halves away from zero. The field cannot hold less than
  // -32768, so anything rounding below that is stored as -32768.
  const double rounded = std::round(value);
  field = rounded < -32768.0 ? int16_t{-32768} : static_cast<int16_t>(rounded);
}

void ToggleSwitch(uint8_t& field) { field = field == 1 ? 0 : 1; }
