#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ParameterSet;

// A page address can carry command lines in its fragment, ";" between them
// ("L=2.8;V=64;C;I"), to be typed from the title screen as a user would type them.

// The most keys a fragment types, so that a long address cannot keep the program busy.
constexpr std::size_t MaxFragmentKeys = 400;

// Where the program is when a fragment's keys are typed: the title screen of a program
// just started, with every value its default, or any screen later on.
enum class FragmentTypedOn { Start, TitleScreen, CommandScreen, DiagramView };

// The keys a fragment types: on the title screen a key that leaves it, on the diagram
// view Enter (which does not print); after the start D and Enter, since a fragment's
// switches toggle from the defaults; then each line (percent escapes decoded, empty
// lines and characters outside 32..126 left out) and Enter. Only whole lines, up to
// MaxFragmentKeys; nothing for no lines.
std::vector<uint8_t> KeysOfFragment(std::string_view fragment, FragmentTypedOn on = FragmentTypedOn::Start);
// Its lines themselves, without their Enter, as many as the keys above may type at the start.
std::vector<std::string> LinesOfFragment(std::string_view fragment);

// The fragment that gives these parameters and switches back from the program's
// defaults: a line for each value that differs, then a command for each switch.
std::string FragmentOf(const ParameterSet& params);
