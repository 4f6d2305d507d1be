#pragma once

#include <string>
#include <string_view>

#include "platform/Surface.h"

// Expectations on the command screen of a session, each made by drawing what should
// be there on a black scratch screen and comparing that region pixel by pixel.

// A parameter panel row by its whole text, label included ("Left:    2.80000"); the
// label picks the row. Covers the value column, so remains of a longer value show.
void ExpectPanelRow(const Surface::Pixels& screen, std::string_view row_text);

// The input line: the echo in yellow with the underline cursor after it, then an
// optional message in light grey starting at the cursor's cell.
void ExpectInputLine(const Surface::Pixels& screen, std::string_view echo, std::string_view message = "");

// Keys that leave the title screen, type each line and end it with Enter.
std::string CommandKeys(std::initializer_list<std::string_view> lines);
