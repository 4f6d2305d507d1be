#include "hosts/keys/TypedText.h"

#include <cstdio>
#include <optional>

#include "interaction/CommandLine.h"

namespace {
constexpr uint8_t kEnter = 13;
// 17 significant digits tell every double apart.
constexpr int kDigitsOfEveryDouble = 17;

std::string WithDigits(double value, int digits) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}
}  // namespace

std::string RealText(double value) {
  // printf's digits are exact in every C library the hosts use, so each host types the same text.
  for (int digits = 1; digits < kDigitsOfEveryDouble; ++digits) {
    std::string text = WithDigits(value, digits);
    const std::optional<double> read = ConvertValue(text);
    if (read && *read == value) return text;
  }
  return WithDigits(value, kDigitsOfEveryDouble);
}

std::vector<uint8_t> KeysOfLine(std::string_view line) {
  std::vector<uint8_t> keys(line.begin(), line.end());
  keys.push_back(kEnter);
  return keys;
}
