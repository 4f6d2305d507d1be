/*
 * Builds a diagram's values by entering a fragment's lines one after another into a single set,
 * and gives up at the first line that is refused.
 */
#include "hosts/desktop/FragmentDiagram.h"

#include <string>

#include "hosts/keys/LinkFragment.h"
#include "interaction/CommandLoop.h"

std::optional<ParameterSet> DiagramOfFragment(std::string_view fragment, std::string_view option, std::ostream& err,
                                              const std::optional<ParameterSet>& start) {
  ParameterSet params{};
  if (start) {
    params = *start;
  } else {
    LoadDefaults(params);
  }
  for (const std::string& line : LinesOfFragment(fragment)) {
    if (!EnterCommandLine(params, line)) {
      err << "zor: " << option << ": \"" << line << "\" is neither a value nor a command\n";
      return std::nullopt;
    }
  }
  // Checked only after the last line, since one line may move Left past the old Right before
  // another moves Right. Equal edges are refused too.
  if (!(params.Right > params.Left)) {
    err << "zor: " << option << ": Left must be less than Right\n";
    return std::nullopt;
  }
  if (!(params.Top > params.Bottom)) {
    err << "zor: " << option << ": Bottom must be less than Top\n";
    return std::nullopt;
  }
  return params;
}
