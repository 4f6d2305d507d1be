#include "state/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr int kDecimals = 5;
constexpr int kSignificantDigits = 11;

// Enough fraction digits to write any double exactly, and enough integer digits
// for the largest one.
constexpr int kExactFractionDigits =
    std::numeric_limits<double>::digits - std::numeric_limits<double>::min_exponent;
constexpr int kMaxIntegerDigits = std::numeric_limits<double>::max_exponent10 + 1;

}  // namespace

std::string FormatReal(double value) {
  if (!std::isfinite(value)) {
    std::array<char, 8> text{};
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
  }

  // digits[0] is a spare leading zero, so a carry out of the integer part
  // always has a place to go. The digits are exact, so a half is judged on the
  // binary value itself.
  std::array<char, 1 + kMaxIntegerDigits + 1 + kExactFractionDigits> digits{};
  digits[0] = '0';
  std::to_chars(digits.data() + 1, digits.data() + digits.size(), std::fabs(value),
                std::chars_format::fixed, kExactFractionDigits);
  // Close up the point: integer digits, then the fraction digits that matter.
  const int point = static_cast<int>(std::strchr(digits.data(), '.') - digits.data());
  std::memmove(digits.data() + point, digits.data() + point + 1, kDecimals + 1);
  const int end = point + kDecimals;

  // Eleven significant digits reach past the fifth decimal unless the integer part
  // has more than six digits; below 1 they always do.
  const bool wholePart = digits[1] != '0';
  const int kept = wholePart ? std::min(end, 1 + kSignificantDigits) : end;
  if (digits[kept] >= '5') {
    int i = kept - 1;
    for (; digits[i] == '9'; --i) digits[i] = '0';
    ++digits[i];
  }
  std::memset(digits.data() + kept, '0', end - kept);

  int first = 0;
  while (first < point - 1 && digits[first] == '0') ++first;
  std::string text = value < 0 ? "-" : "";
  text.append(digits.data() + first, digits.data() + point);
  text += '.';
  text.append(digits.data() + point, digits.data() + end);
  return text;
}

std::string FormatCount(int16_t value) { return std::to_string(value); }
