#pragma once

#include <ostream>
#include <string>

// A start that fails tells why on `err` and, where a display can be reached, in a
// message box too: a program started from a menu has its standard error thrown away.
// Returns once the box is closed (at once without a display).
void TellStartFailure(const std::string& message, std::ostream& err);
