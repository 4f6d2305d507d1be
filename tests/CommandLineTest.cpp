#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "interaction/CommandLine.h"

namespace {

// head, then count zeros, then tail: numbers too long to write out.
std::string WithZeros(std::string head, std::size_t count, std::string_view tail) {
  head.append(count, '0');
  head.append(tail);
  return head;
}

TEST(SplitCommandLine, DividesAtTheFirstEqualsSignAndUpperCasesWhatItExamines) {
  const struct {
    std::string line;
    std::string name;
    std::string value;
  } cases[] = {
      {"", "", ""},
      {"grid", "GRID", ""},
      {"L=1", "L", "1"},
      {"visible=5", "VISIBLE", "5"},
      {"l=2e-1", "L", "2E-1"},
      // The character right after "=" is taken unexamined: neither upper-cased nor split at.
      {"L=e", "L", "e"},
      {"L=ab", "L", "aB"},
      {"=a", "", "a"},
      {"L==2", "L", "=2"},
      {"==", "", "="},
      {"====", "", "=="},
      // Every examined "=" is dropped.
      {"L=1=2", "L", "12"},
      {"a=b=c", "A", "bc"},
      {"===", "", "="},
      {"L=", "L", ""},
      {"a=b=", "A", "b"},
      {"=", "", ""},
      {"=5", "", "5"},
      // Blanks stay; only a-z change case.
      {" l = 1 ", " L ", " 1 "},
      {"x=y z", "X", "y Z"},
      {"@[`{z}~\x7f", "@[`{Z}~\x7f", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line \"" + c.line + "\"");
    const SplitLine parts = SplitCommandLine(c.line);
    EXPECT_EQ(parts.Name, c.name);
    EXPECT_EQ(parts.Value, c.value);
  }
}

TEST(ConvertValue, AcceptsExactlyOneNumberWithinTheLimitsOfAReal) {
  const double largest = (2 - 0x1p-39) * 0x1p126;
  const struct {
    std::string text;
    bool converts;
    double value;
  } cases[] = {
      // The forms of a number.
      {"5", true, 5.0},
      {"5.", true, 5.0},
      {".5", true, 0.5},
      {"5.25", true, 5.25},
      {".", true, 0.0},
      {"-.", true, 0.0},
      {"+.25E+1", true, 2.5},
      {"-1.5", true, -1.5},
      {"-0", true, 0.0},
      {"007", true, 7.0},
      {"2E-1", true, 0.2},
      {"2e-1", true, 0.2},
      {"1e+5", true, 1e5},
      {".E1", true, 0.0},
      {WithZeros("", 100, "1"), true, 1.0},
      // Only leading blanks are skipped.
      {" 1", true, 1.0},
      {"   -3.1", true, -3.1},
      {"1 ", false, 0},
      {"\t1", false, 0},
      {"- 1", false, 0},
      // Anything else fails.
      {"", false, 0},
      {"  ", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"--1", false, 0},
      {"+-1", false, 0},
      {"abc", false, 0},
      {"E5", false, 0},
      {"$1", false, 0},
      {"1.2.3", false, 0},
      {"1x", false, 0},
      {"0x10", false, 0},
      {"1E", false, 0},
      {"1E+", false, 0},
      {"1e-", false, 0},
      {"1E 1", false, 0},
      {"1E1.5", false, 0},
      // Hexadecimal exponents.
      {"1E$A", true, 1e10},
      {"1e$a", true, 1e10},
      {"1E$", false, 0},
      {"1E$G", false, 0},
      {"1E$-1", false, 0},
      // The exponent lies within -63..63; a fraction keeps the scale in range.
      {WithZeros(".", 29, "1E63"), true, 1e33},
      {WithZeros(".", 29, "1E$3F"), true, 1e33},
      {WithZeros(".", 30, "1E64"), false, 0},
      {WithZeros(".", 30, "1E$40"), false, 0},
      {"1e$ff", false, 0},
      {"1E-63", true, 0.0},
      {"1E-$3F", true, 0.0},
      {"1E-64", false, 0},
      {"1E-$40", false, 0},
      {"1E-74", false, 0},
      {"1E0000000000000000001", true, 10.0},
      {"1E99999999999999999999", false, 0},
      {"1E$FFFFFFFFFFFFFFFFFFFF", false, 0},
      // The scale, exponent less fraction digits, lies within -74..38.
      {WithZeros(".", 73, "1"), true, 0.0},
      {WithZeros(".", 74, "1"), false, 0},
      {WithZeros(".", 74, ""), true, 0.0},
      {WithZeros(".", 75, ""), false, 0},
      {".00000000001E-63", true, 0.0},
      {".000000000001E-63", false, 0},
      {".1E-74", false, 0},
      {"0E38", true, 0.0},
      {"0E39", false, 0},
      {"0.1E39", true, 1e38},
      {"1E38", true, 1e38},
      // Neither the value nor the digits read as a whole number exceed the largest real.
      {"1.7E38", true, 1.7e38},
      {"17E37", true, 1.7e38},
      {"12E37", true, 1.2e38},
      {"1.8E38", false, 0},
      {"18E37", false, 0},
      {"10E38", false, 0},
      {"170141183460314489226776631181521715200", true, largest},
      {"1.70141183460314489226776631181521715200E38", true, largest},
      {"170141183460314489226776631181521715201", false, 0},
      {WithZeros("1.", 38, ""), true, 1.0},
      {WithZeros("1.", 39, ""), false, 0},
      {WithZeros("1", 39, "E-1"), false, 0},
      {WithZeros("1.", 199, ""), false, 0},
      // Below the smallest positive real, 2^-128, a value is 0, and never -0.
      {"3E-39", true, 3e-39},
      {"2.94E-39", true, 2.94e-39},
      {"2.9E-39", true, 0.0},
      {"1E-39", true, 0.0},
      {"-1E-39", true, 0.0},
      {"-3E-39", true, -3e-39},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value \"" + c.text + "\"");
    const std::optional<double> result = ConvertValue(c.text);
    ASSERT_EQ(result.has_value(), c.converts);
    if (!result) continue;
    EXPECT_EQ(*result, c.value);
    EXPECT_FALSE(*result == 0 && std::signbit(*result)) << "zero is positive";
  }
}

}  // namespace
