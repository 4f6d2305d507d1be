#include "state/DecimalText.h"

#if defined(__cpp_lib_to_chars)

#include <charconv>
#include <limits>

namespace charconv_text {

double ReadDecimal(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string WriteFixed(double value, int decimals) {
  // Room for the largest double's integer digits, a sign, a point and the decimals.
  std::string text(std::numeric_limits<double>::max_exponent10 + 3 + static_cast<size_t>(decimals), '\0');
  text.resize(std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals).ptr -
              text.data());
  return text;
}

}  // namespace charconv_text

#endif
