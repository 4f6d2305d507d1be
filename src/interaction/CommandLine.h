#pragma once

#include <optional>
#include <string>
#include <string_view>

// A typed command line divided at its first "=".
struct SplitLine {
  std::string Name;
  std::string Value;
};

// Upper-cases what it examines; the character right after an "=" is taken as it is.
SplitLine SplitCommandLine(std::string_view line);
// A value part that is one number in range, as an optional '-', its significant
// digits and a power of ten ("-15e-1"); nothing when it is not one.
std::optional<std::string> ScientificForm(std::string_view value);
// The real a value part stands for, or nothing when it is not one number.
std::optional<double> ConvertValue(std::string_view value);
