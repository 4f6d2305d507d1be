#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "state/ParameterSet.h"

// The values a link's fragment gives when its lines are entered over `start` (the
// program's defaults when there is none), for the option that draws them; nothing,
// with the bad line or window said on `err` as "zor: OPTION: …", when they give no diagram.
std::optional<ParameterSet> DiagramOfFragment(std::string_view fragment, std::string_view option, std::ostream& err,
                                              const std::optional<ParameterSet>& start = std::nullopt);
