/*
 * Gives a count as plain decimal digits, such as "32767".
 */
#include "interaction/NumberText.h"

#include <string>

std::string FormatReal(double) { return {}; }
std::string FormatCount(int16_t value) { return std::to_string(value); }
