// One typed command line: its split and its conversion checked on their own, then
// the line typed on the command screen and entered.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "BoundedSession.h"
#include "interaction/CommandLine.h"

namespace {

constexpr double LargestReal = 0x1.fffffffffep126;  // (2 - 2^-39) * 2^126
constexpr double SmallestReal = 0x1p-128;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The name part is the upper-cased text before the first "="; what follows it is
// the value part, less every "=" the scan examines.
void CheckSplit(std::string_view line) {
  const SplitLine parts = SplitCommandLine(line);
  std::string name;
  for (const char c : line.substr(0, line.find('='))) name += Upper(c);
  if (parts.Name != name) Fail("name part", line);
  if (line.find('=') == std::string_view::npos && !parts.Value.empty()) Fail("value part without =", line);
  if (parts.Name.size() + parts.Value.size() > line.size()) Fail("parts longer than the line", line);
}

// The decimal text strtod reads for a value part that converted: a "$" exponent
// written in decimal, and a lone point as 0.
std::string AsDecimal(std::string_view text) {
  std::string decimal;
  for (std::size_t i = 0; i < text.size(); ++i) {
    decimal += text[i];
    if (text[i] != '$') continue;
    decimal.pop_back();
    const std::string hex(text.substr(i + 1));
    decimal += std::to_string(std::strtol(hex.c_str(), nullptr, 16));
    break;
  }
  const std::size_t point = decimal.find('.');
  const bool digit_before = point > 0 && point != std::string::npos && std::isdigit(decimal[point - 1]);
  const bool digit_after = point + 1 < decimal.size() && std::isdigit(decimal[point + 1]);
  if (point != std::string::npos && !digit_before && !digit_after) decimal.insert(point, "0");
  return decimal;
}

// A value that converts is a finite real in range, never -0, and the correctly
// rounded value of its digits.
void CheckConversion(std::string_view value) {
  const std::optional<double> number = ConvertValue(value);
  if (!number) return;
  const double v = *number;
  if (!std::isfinite(v) || std::fabs(v) > LargestReal) Fail("beyond the largest real", value);
  if (v == 0 && std::signbit(v)) Fail("a negative zero", value);
  if (v != 0 && std::fabs(v) < SmallestReal) Fail("below the smallest real", value);
  const std::string decimal = AsDecimal(value.substr(std::min(value.find_first_not_of(' '), value.size())));
  char* end = nullptr;
  double expected = std::strtod(decimal.c_str(), &end);
  if (end != decimal.c_str() + decimal.size()) Fail("converted text that is no number", value);
  if (std::fabs(expected) < SmallestReal) expected = 0;
  if (v != expected) Fail("value differs from the decimal one", value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  CheckSplit(line);
  CheckConversion(line);
  CheckConversion(SplitCommandLine(line).Value);
  // Backspace after Enter is harmless wherever the line leaves the program: it
  // acknowledges an entry error, closes a diagram, leaves the title screen or does
  // nothing on an empty input line.
  RunBoundedSession("x" + std::string(line) + "\r\b");
  return 0;
}
