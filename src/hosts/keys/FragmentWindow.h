#pragma once

#include <optional>
#include <string_view>

#include "hosts/keys/ExploredWindow.h"

struct ParameterSet;

// The window a link's fragment asks for, when it changes nothing else of the
// parameters in force, so that the view can glide there as after a box; nothing when
// its lines change more, cannot be entered, or give no window to draw.
std::optional<DiagramWindow> WindowAloneOf(const ParameterSet& now, std::string_view fragment);
