/*
 * Checks the keys typed for numbers and lines: RealText's text must read back through ConvertValue
 * as the same double, and KeysOfLine must end each line with Enter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "hosts/keys/TypedText.h"
#include "interaction/CommandLine.h"

namespace {

TEST(TypedText, ARealIsTypedInItsShortestTextThatReadsBackTheSameDouble) {
  const struct {
    double Value;
    const char* Text;
  } cases[] = {
      {2.8, "2.8"},
      {3.0, "3"},
      {-1.0, "-1"},
      {0.0, "0"},
      {0.1 + 0.2, "0.30000000000000004"},
      {2.8 + (3.0 - 2.8) / 639 * 17, "2.8053208137715178"},
      {10.0, "10"},
      {1e-5, "0.00001"},
      {1.5e-6, "1.5e-06"},
      {1e16, "10000000000000000"},
      {1e17, "1e+17"},
      {std::nextafter(3.1, 4.0), "3.1000000000000005"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RealText(c.Value), c.Text);
    // The comparison is exact on purpose: the double one step above 3.1 must come back as itself,
    // not as 3.1.
    const std::optional<double> read = ConvertValue(RealText(c.Value));
    ASSERT_TRUE(read) << c.Text;
    EXPECT_EQ(*read, c.Value) << c.Text;
  }
}

TEST(TypedText, ALineIsItsCharactersThenEnter) {
  EXPECT_EQ(KeysOfLine("L=2.8"), (std::vector<uint8_t>{'L', '=', '2', '.', '8', 13}));
  // Even an empty line types its Enter, code 13.
  EXPECT_EQ(KeysOfLine(""), std::vector<uint8_t>{13});
}

}  // namespace
