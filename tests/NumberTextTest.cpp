#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "state/NumberText.h"

namespace {

TEST(FormatReal, WritesFiveDecimalsRoundedHalfAwayFromZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.00000"},
      {-0.0, "0.00000"},
      {3.0, "3.00000"},
      {0.2, "0.20000"},
      {3.1, "3.10000"},
      {-1.0, "-1.00000"},
      {10.0, "10.00000"},
      {1.3125, "1.31250"},
      {2.0 / 3.0, "0.66667"},
      {0.123456, "0.12346"},
      {3 * 0.3, "0.90000"},
      // Exact ties go away from zero, never to even.
      {0.015625, "0.01563"},
      {-0.015625, "-0.01563"},
      {0.078125, "0.07813"},
      // The binary value decides, not the decimal literal.
      {0.123455, "0.12345"},
      {0.999995, "0.99999"},
      {1.000015, "1.00002"},
      {2.000015, "2.00001"},
      {0.000005, "0.00001"},
      // Carries into the integer part.
      {9.999996, "10.00000"},
      {-9.999996, "-10.00000"},
      {2.999995, "3.00000"},
      {0.999996, "1.00000"},
      // The sign follows the value, even when the digits round to zero.
      {-0.000001, "-0.00000"},
      {-0.000004999, "-0.00000"},
      {std::numeric_limits<double>::denorm_min(), "0.00000"},
      {-std::numeric_limits<double>::denorm_min(), "-0.00000"},
      // Only eleven significant digits are taken; the rest are zeros.
      {999999.999994, "999999.99999"},
      {1234567.891236, "1234567.89120"},
      {123456789.123456, "123456789.12000"},
      {123456789.125, "123456789.13000"},
      {-123456789.125, "-123456789.13000"},
      {12345678901234.5, "12345678901000.00000"},
      {99999999999.5, "100000000000.00000"},
      {1e38, "100000000000000000000000000000000000000.00000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatReal(c.value), c.text);
  }
}

TEST(FormatReal, IsTotalOverDoubles) {
  EXPECT_EQ(FormatReal(std::numeric_limits<double>::max()), "17976931349" + std::string(298, '0') + ".00000");
  EXPECT_EQ(FormatReal(-std::numeric_limits<double>::max()), "-17976931349" + std::string(298, '0') + ".00000");
  for (const double odd : {std::nan(""), HUGE_VAL, -HUGE_VAL}) EXPECT_LE(FormatReal(odd).size(), 8u);
}

TEST(FormatCount, WritesPlainSignedDecimal) {
  const struct {
    int16_t value;
    const char* text;
  } cases[] = {
      {0, "0"}, {7, "7"}, {-5, "-5"}, {32767, "32767"}, {-32768, "-32768"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCount(c.value), c.text);
}

}  // namespace
