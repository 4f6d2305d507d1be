#pragma once

#include <string>
#include <version>

// Exact conversions between doubles and decimal text, in two forms that give the
// same results: the standard library's <charconv>, and the C library's strtod
// (correctly rounded) and printf (exact digits) for a standard library without
// floating-point <charconv>, as the browser build's is. A test holds the two equal.
// ReadDecimal takes an optional '-', digits and an exponent ("-15e-1"); WriteFixed
// gives `decimals` digits after the point ("1.500").

namespace c_library_text {
double ReadDecimal(const std::string& text);
std::string WriteFixed(double value, int decimals);
}  // namespace c_library_text

#if defined(__cpp_lib_to_chars)
namespace charconv_text {
double ReadDecimal(const std::string& text);
std::string WriteFixed(double value, int decimals);
}  // namespace charconv_text
namespace decimal_text = charconv_text;
#else
namespace decimal_text = c_library_text;
#endif
