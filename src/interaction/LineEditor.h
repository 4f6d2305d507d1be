#pragma once

#include <cstddef>
#include <string>

struct Zor;

// The longest line the editor stores; characters typed beyond it are echoed but lost.
constexpr std::size_t MaxLineLength = 255;

// Reads one line typed on the graphics screen, from the current position, echoing it
// in yellow under an underline cursor; Backspace edits, Enter ends. A line ending in
// "=" comes back with a "0" after it. Leaves colour 7 and LastKey 13.
std::string ReadCommandLine(Zor& zor);
