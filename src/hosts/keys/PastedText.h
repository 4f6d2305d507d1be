#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The most keys a paste types, so that a large clipboard cannot keep the program busy.
constexpr std::size_t MaxPastedKeys = 400;

// The keys a pasted text types: characters 32..126 as they are, each line break (CR
// LF, LF or CR) as Enter, anything else left out; the first MaxPastedKeys of them.
std::vector<uint8_t> KeysOfPaste(std::string_view text);
