// The two decimal conversions (the standard library's, and the C library's that the
// browser build uses) over the conversion fuzzer's corpus: the same double from
// every number typed there, and the same digits for each of those doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "interaction/CommandLine.h"
#include "state/DecimalText.h"

namespace {

// The value parts the command line would convert: each corpus line as it is and
// its part after "=".
std::vector<std::string> CorpusNumbers() {
  std::vector<std::string> forms;
  for (const auto& entry : std::filesystem::directory_iterator(ZOR_SOURCE_DIR "/fuzz/corpus/command-line")) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string line{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const std::string& value : {line, SplitCommandLine(line).Value})
      if (const std::optional<std::string> form = ScientificForm(value)) forms.push_back(*form);
  }
  return forms;
}

uint64_t Bits(double value) { return __builtin_bit_cast(uint64_t, value); }

TEST(DecimalText, BothPathsReadTheSameDoubleFromEveryNumberOfTheCorpus) {
  const std::vector<std::string> forms = CorpusNumbers();
  ASSERT_FALSE(forms.empty());
  for (const std::string& form : forms)
    EXPECT_EQ(Bits(charconv_text::ReadDecimal(form)), Bits(c_library_text::ReadDecimal(form))) << form;
}

TEST(DecimalText, BothPathsWriteTheSameDigitsForTheCorpusAndTheEdges) {
  std::vector<double> values{0.0,
                             -0.0,
                             0.5,
                             1.5,
                             2.5,
                             0x1p-128,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max()};
  for (const std::string& form : CorpusNumbers()) {
    const double value = charconv_text::ReadDecimal(form);
    // The neighbours sit on either side of a decimal half as often as not.
    values.insert(values.end(), {value, std::nextafter(value, -INFINITY), std::nextafter(value, INFINITY)});
  }
  const int exact = std::numeric_limits<double>::digits - std::numeric_limits<double>::min_exponent;
  for (const double value : values)
    for (const int decimals : {0, 5, 11, exact})
      EXPECT_EQ(charconv_text::WriteFixed(value, decimals), c_library_text::WriteFixed(value, decimals))
          << value << " with " << decimals << " decimals";
}

}  // namespace
