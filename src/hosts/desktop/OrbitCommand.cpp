/*
 * Checks the column and the fragment, then optionally draws and saves the orbit panel, and prints
 * the reading last. Each step returns its exit code at once on failure, so later steps can rely on
 * valid values.
 */
#include "hosts/desktop/OrbitCommand.h"

#include <charconv>

#include "diagram/Sweep.h"
#include "hosts/desktop/FragmentDiagram.h"
#include "hosts/desktop/SavedFileReport.h"
#include "hosts/png/PortablePng.h"
#include "hosts/png/ScreenImage.h"
#include "hosts/printer/SavedImage.h"
#include "orbit/OrbitPanel.h"
#include "orbit/OrbitReading.h"
#include "platform/Surface.h"

namespace {
// A whole number from 0 to 639 and nothing else.
std::optional<int> ScreenColumn(std::string_view text) {
  int column = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), column);
  // The whole text must be consumed: "12a" stops early, an empty text or "+5" fails to parse, and
  // "-1" and "640" parse but are out of range.
  if (error != std::errc{} || end != text.data() + text.size() || column < 0 || column >= Surface::Width)
    return std::nullopt;
  return column;
}
}  // namespace

int OrbitCommand(std::string_view column_text, const std::optional<std::filesystem::path>& picture,
                 std::string_view fragment, std::ostream& out, std::ostream& err) {
  const std::optional<int> column = ScreenColumn(column_text);
  if (!column) {
    err << "zor: --orbit: \"" << column_text << "\" is not a screen column, a whole number from 0 to "
        << Surface::Width - 1 << '\n';
    return 2;
  }
  const std::optional<ParameterSet> params = DiagramOfFragment(fragment, "--orbit", err);
  if (!params) return 2;
  if (picture) {
    const LambdaStrip strip = LambdaStripOf(*params, MachinePlan().Threads);
    OrbitPanel panel;
    panel.Draw(*params, *column, &strip);
    const int code =
        SavedFileReport(*picture, SaveImageAs(*picture, ScreenImage(panel.Screen()), WritePortablePng), err);
    // Leaving here keeps `out` empty when the picture was not saved, so a script never gets a
    // reading along with a failure code.
    if (code != 0) return code;
  }
  out << ReadingFields(ReadOrbit(*params, ColumnKOf(*params, *column))) << '\n';
  return 0;
}
