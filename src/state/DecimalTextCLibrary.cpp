/*
 * Converts doubles to and from decimal text with strtod and snprintf.
 */
#include <cstdio>
#include <cstdlib>

#include "state/DecimalText.h"

namespace c_library_text {

double ReadDecimal(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string WriteFixed(double value, int decimals) {
  // This call only measures; the extra byte below takes the terminating null, which pop_back then
  // removes.
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.pop_back();
  return text;
}

}  // namespace c_library_text
