#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DiagramWindow;

// What the hosts type for the user (a zoom, a link, a paste) goes through the command
// line exactly as typed keys do, so the program's own rules apply to it.

// The key that ends a line.
constexpr uint8_t EnterKey = 13;

// A printable character, which the program reads as its own code.
constexpr bool TypesItself(char c) { return c >= 32 && c <= 126; }

// The shortest text of a real that the command line reads back as the very same double.
std::string RealText(double value);
// Whether two reals are the same value as the program keeps them, bitwise: -0 is a
// value of its own. (No field holds a NaN.)
bool SameReal(double a, double b);

// "L=…;R=…;T=…;B=…": lines that, typed after a diagram's, give exactly this window.
std::string WindowLine(const DiagramWindow& window);

// The key codes that type a command line: its characters, then Enter.
std::vector<uint8_t> KeysOfLine(std::string_view line);
