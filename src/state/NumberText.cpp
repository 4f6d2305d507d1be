#include "state/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "state/DecimalText.h"

namespace {

constexpr int kDecimals = 5;
constexpr int kSignificantDigits = 11;

// Enough fraction digits to write any double exactly.
constexpr int kExactFractionDigits = std::numeric_limits<double>::digits - std::numeric_limits<double>::min_exponent;

}  // namespace

std::string FormatReal(double value) {
  if (!std::isfinite(value)) return std::string(std::signbit(value) ? "-" : "") + (std::isnan(value) ? "nan" : "inf");

  // digits[0] is a spare leading zero, so a carry out of the integer part
  // always has a place to go. The digits are exact, so a half is judged on the
  // binary value itself.
  std::string digits = "0";
  digits += decimal_text::WriteFixed(std::fabs(value), kExactFractionDigits);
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
