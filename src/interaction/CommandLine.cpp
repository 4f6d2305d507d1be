#include "interaction/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "state/DecimalText.h"

namespace {

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr int kExponentLimit = 63;
constexpr int kLowestScale = -74;
constexpr int kHighestScale = 38;
// The largest real, (2 - 2^-39) * 2^126, as significant digits and a power of ten.
constexpr std::string_view kLargestDigits = "1701411834603144892267766311815217152";
constexpr int kLargestPower = 2;
// The smallest positive real, 2^-128; anything smaller is taken as 0.
constexpr double kSmallestReal = 0x1p-128;

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDecimal(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
int DigitValue(char c) { return IsDecimal(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

// Removes the leading run of characters that pass and returns it.
template <class Predicate>
std::string_view TakeWhile(std::string_view& rest, Predicate passes) {
  const auto run = rest.substr(0, std::find_if_not(rest.begin(), rest.end(), passes) - rest.begin());
  rest.remove_prefix(run.size());
  return run;
}

// Removes the first character when it is one of choices and returns it, else '\0'.
char TakeOneOf(std::string_view& rest, std::string_view choices) {
  if (rest.empty() || choices.find(rest.front()) == std::string_view::npos) return '\0';
  const char c = rest.front();
  rest.remove_prefix(1);
  return c;
}

// Whether digits * 10^power is above the largest real. digits has neither
// leading nor trailing zeros, so equal lengths compare digit by digit.
bool ExceedsLargest(std::string_view digits, int power) {
  const auto length = static_cast<int>(digits.size()) + power;
  const auto largestLength = static_cast<int>(kLargestDigits.size()) + kLargestPower;
  return length != largestLength ? length > largestLength : digits > kLargestDigits;
}

}  // namespace

SplitLine SplitCommandLine(std::string_view line) {
  SplitLine parts;
  bool inValue = false;
  for (std::size_t pos = 0; pos < line.size(); ++pos) {
    char c = UpperCase(line[pos]);
    if (c == '=') {
      inValue = true;
      if (++pos == line.size()) break;
      c = line[pos];
    }
    (inValue ? parts.Value : parts.Name) += c;
  }
  return parts;
}

std::optional<std::string> ScientificForm(std::string_view value) {
  std::string_view rest = value.substr(std::min(value.find_first_not_of(' '), value.size()));
  const bool negative = TakeOneOf(rest, "+-") == '-';
  const std::string_view whole = TakeWhile(rest, IsDecimal);
  const bool point = TakeOneOf(rest, ".") != '\0';
  const std::string_view fraction = TakeWhile(rest, IsDecimal);
  if (whole.empty() && !point) return std::nullopt;

  int exponent = 0;
  if (TakeOneOf(rest, "Ee") != '\0') {
    const bool exponentNegative = TakeOneOf(rest, "+-") == '-';
    const bool hex = TakeOneOf(rest, "$") != '\0';
    const std::string_view digits = TakeWhile(rest, hex ? IsHex : IsDecimal);
    if (digits.empty()) return std::nullopt;
    // Stops growing just past the limit, so long runs of digits cannot overflow.
    int magnitude = 0;
    for (const char c : digits) magnitude = std::min(magnitude * (hex ? 16 : 10) + DigitValue(c), kExponentLimit + 1);
    if (magnitude > kExponentLimit) return std::nullopt;
    exponent = exponentNegative ? -magnitude : magnitude;
  }
  if (!rest.empty()) return std::nullopt;

  const int scale = exponent - static_cast<int>(fraction.size());
  if (scale < kLowestScale || scale > kHighestScale) return std::nullopt;

  // The digits with the point ignored, cut to their significant part.
  std::string digits{whole};
  digits += fraction;
  const auto last = digits.find_last_not_of('0');
  if (last == std::string::npos) return "0e0";
  const int trailingZeros = static_cast<int>(digits.size() - last - 1);
  digits.erase(last + 1);
  digits.erase(0, digits.find_first_not_of('0'));

  // Both the digits read as a whole number and the number's value must fit.
  if (ExceedsLargest(digits, trailingZeros) || ExceedsLargest(digits, scale + trailingZeros)) return std::nullopt;

  digits += 'e';
  digits += std::to_string(scale + trailingZeros);
  return negative ? '-' + digits : digits;
}

std::optional<double> ConvertValue(std::string_view value) {
  const std::optional<std::string> form = ScientificForm(value);
  if (!form) return std::nullopt;
  const double number = decimal_text::ReadDecimal(*form);
  if (std::fabs(number) < kSmallestReal) return 0.0;
  return number;
}
