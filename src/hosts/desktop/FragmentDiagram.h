#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "state/ParameterSet.h"

// The values of the diagram a link's fragment gives, its lines entered over `start`
// (the defaults when there is none); nothing when it gives no diagram, with the bad
// line or window named on `err` after `option` (--picture, --orbit, --from).
std::optional<ParameterSet> DiagramOfFragment(std::string_view fragment, std::string_view option, std::ostream& err,
                                              const std::optional<ParameterSet>& start = std::nullopt);
