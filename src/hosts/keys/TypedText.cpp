#include "hosts/keys/TypedText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "hosts/keys/ExploredWindow.h"
#include "interaction/CommandLine.h"

namespace {
// 17 significant digits tell every double apart.
constexpr int kDigitsOfEveryDouble = 17;
// Powers of ten that a reader takes in more easily written out ("10", "0.00001").
constexpr int kSmallestWrittenOut = -5;
constexpr int kLargestWrittenOut = 16;

std::string Printed(const char* format, int precision, double value) {
  char text[400];
  std::snprintf(text, sizeof text, format, precision, value);
  return text;
}

bool ReadsBackAs(const std::string& text, double value) {
  const std::optional<double> read = ConvertValue(text);
  return read && *read == value;
}

// The same digits without the power of ten, where that is short and still reads back.
std::string WrittenOut(const std::string& text, int digits, double value) {
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  const int power = std::atoi(text.c_str() + e + 1);
  if (power < kSmallestWrittenOut || power > kLargestWrittenOut) return text;
  const int decimals = digits - 1 - power > 0 ? digits - 1 - power : 0;
  std::string fixed = Printed("%.*f", decimals, value);
  return ReadsBackAs(fixed, value) ? fixed : text;
}
}  // namespace

std::string RealText(double value) {
  // printf's digits are exact in every C library the hosts use, so each host types the same text.
  for (int digits = 1; digits < kDigitsOfEveryDouble; ++digits) {
    const std::string text = Printed("%.*g", digits, value);
    if (ReadsBackAs(text, value)) return WrittenOut(text, digits, value);
  }
  return WrittenOut(Printed("%.*g", kDigitsOfEveryDouble, value), kDigitsOfEveryDouble, value);
}

bool SameReal(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

std::string WindowLine(const DiagramWindow& window) {
  return "L=" + RealText(window.Left) + ";R=" + RealText(window.Right) + ";T=" + RealText(window.Top) +
         ";B=" + RealText(window.Bottom);
}

std::vector<uint8_t> KeysOfLine(std::string_view line) {
  std::vector<uint8_t> keys(line.begin(), line.end());
  keys.push_back(EnterKey);
  return keys;
}
