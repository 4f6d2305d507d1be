/*
 * Turns expected text into pixels with the program's own Surface calls and compares only the
 * rectangle where that text belongs. Both Expect functions draw on a fresh Scratch and leave the
 * verdict to ExpectSameRegion, so the positions and colours written here must match the command
 * screen's layout.
 */
#include "CommandScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "TestSupport.h"
#include "hosts/headless/HeadlessPlatform.h"

namespace {

// Adapter must stay declared before Screen, which is constructed from it.
struct Scratch {
  HeadlessDisplay Adapter{AdapterKind::Vga};
  Surface Screen{Adapter};
};

// Both corners are included. It stops at the first difference, so a wrong region gives one failure
// instead of one for each pixel.
void ExpectSameRegion(const Surface::Pixels& actual, const Surface::Pixels& expected, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (PixelAt(actual, x, y) != PixelAt(expected, x, y)) {
        ADD_FAILURE() << "first difference at (" << x << ", " << y << "): colour " << int{PixelAt(actual, x, y)}
                      << " where " << int{PixelAt(expected, x, y)} << " was expected";
        return;
      }
}

}  // namespace

void ExpectPanelRow(const Surface::Pixels& screen, std::string_view row_text) {
  static constexpr std::string_view labels[] = {
      "Left:    ", "Right:   ", "Top:     ", "Bottom:  ", "iNvis:   ", "Visible: ",
      "Seed:    ", "FM:      ", "Color:   ", "Grid:    ", "Mode:    ", "Print:   "};
  const auto label = std::find(std::begin(labels), std::end(labels), row_text.substr(0, 9));
  ASSERT_NE(label, std::end(labels)) << "no panel row is labelled \"" << row_text.substr(0, 9) << '"';
  // Rows are 20 pixels apart: "Visible: " has index 5 and starts at y = 200. The region compared
  // ends at y + 19, just short of the next row.
  const int y = 100 + 20 * static_cast<int>(label - std::begin(labels));
  Scratch expected;
  expected.Screen.SetColor(7);
  expected.Screen.OutTextXY(50, y, row_text);
  SCOPED_TRACE(std::string(row_text));
  ExpectSameRegion(screen, expected.Screen.Frame(), 50, y, 200, y + 19);
}

void ExpectInputLine(const Surface::Pixels& screen, std::string_view echo, std::string_view message) {
  Scratch expected;
  Surface& s = expected.Screen;
  s.SetColor(14);
  s.MoveTo(320, 310);
  s.OutText(echo);
  // With an empty echo the cursor runs from x = 321 to 327.
  s.Line(s.GetX() + 1, 318, s.GetX() + 7, 318);
  s.SetColor(7);
  s.OutText(message);
  SCOPED_TRACE("input line \"" + std::string(echo) + "\" + \"" + std::string(message) + '"');
  ExpectSameRegion(screen, s.Frame(), 320, 310, 639, 330);
}

std::string CommandKeys(std::initializer_list<std::string_view> lines) {
  std::string keys = "x";
  for (std::string_view line : lines) (keys += line) += '\r';
  return keys;
}
