#include "hosts/keys/FragmentWindow.h"

#include <string>

#include "hosts/keys/LinkFragment.h"
#include "interaction/CommandLoop.h"
#include "state/ParameterSet.h"

std::optional<DiagramWindow> WindowAloneOf(const ParameterSet& now, std::string_view fragment) {
  // As the fragment is typed: from the defaults.
  ParameterSet asked{};
  LoadDefaults(asked);
  for (const std::string& line : LinesOfFragment(fragment))
    if (!EnterCommandLine(asked, line)) return std::nullopt;
  if (!(asked.Right > asked.Left) || !(asked.Top > asked.Bottom)) return std::nullopt;
  const DiagramWindow window{asked.Left, asked.Right, asked.Top, asked.Bottom};
  asked.Left = now.Left, asked.Right = now.Right, asked.Top = now.Top, asked.Bottom = now.Bottom;
  if (FragmentOf(asked) != FragmentOf(now)) return std::nullopt;
  return window;
}
