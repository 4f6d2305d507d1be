/*
 * Enters a fragment's lines into a set of defaults and gives the resulting window only if nothing
 * else would change.
 */
#include "hosts/keys/FragmentWindow.h"

#include <string>

#include "hosts/keys/LinkFragment.h"
#include "interaction/CommandLoop.h"
#include "interaction/WindowWarning.h"
#include "state/ParameterSet.h"

std::optional<DiagramWindow> WindowAloneOf(const ParameterSet& now, std::string_view fragment) {
  // As the fragment is typed: from the defaults.
  ParameterSet asked{};
  LoadDefaults(asked);
  for (const std::string& line : LinesOfFragment(fragment))
    if (!EnterCommandLine(asked, line)) return std::nullopt;
  if (!WindowIsValid(asked)) return std::nullopt;
  // With the window of `now` put in, equal fragments mean that the other values and switches
  // agree.
  if (FragmentOf(WithWindow(asked, WindowOf(now))) != FragmentOf(now)) return std::nullopt;
  return WindowOf(asked);
}
