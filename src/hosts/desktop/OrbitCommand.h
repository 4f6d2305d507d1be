#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

// zor --orbit COLUMN [--picture FILE] FRAGMENT: the reading of the orbit of screen
// column COLUMN (0 to 639) of the diagram a link's fragment gives, one line on `out`
// for scripts, without a window; with a file, the orbit panel is saved there too (never
// over another file). Returns the exit code: 0; 2, with the reason, for a column that is
// not one or a fragment that gives no diagram, and nothing is written then; 1 when the
// file could not be saved, and no reading is given then.
int OrbitCommand(std::string_view column, const std::optional<std::filesystem::path>& picture,
                 std::string_view fragment, std::ostream& out, std::ostream& err);
