/*
 * Draws a text as a solid bar over the bottom rows of a picture. The text is wrapped first,
 * because the number of lines sets the bar's height; then the rows are filled and the glyphs set
 * on top.
 */
#include "hosts/desktop/NoticeBar.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Font8x8.h"

namespace {

constexpr uint8_t Background = 1;  // blue
constexpr uint8_t Ink = 15;        // white
constexpr int Margin = 8;
constexpr int LineHeight = 10;
// (640 - 16) / 8 = 78 characters to a line.
constexpr int Columns = (Surface::Width - 2 * Margin) / 8;

// Whole words on each line where they fit, a word longer than a line cut; what
// does not fit in the lines there are ends in "...".
std::vector<std::string> Wrapped(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    // Without another space, find gives npos and min turns it into the text's end. Doubled spaces
    // give an empty word, which adds nothing.
    const size_t end = std::min(text.find(' ', at), text.size());
    std::string word = text.substr(at, end - at);
    at = end + 1;
    while (!word.empty()) {
      // A full line has no room for a space, let alone a word.
      const size_t needs = line.empty() ? word.size() : line.size() + 1 + word.size();
      if (needs <= Columns) {
        line += (line.empty() ? "" : " ") + word;
        break;
      }
      // The word is tried again on an empty line before it is cut: 200 letters become lines of 78
      // and 78, and the last 44 start a line that later words may join.
      if (!line.empty()) {
        lines.push_back(line);
        line.clear();
        continue;
      }
      lines.push_back(word.substr(0, Columns));
      word.erase(0, Columns);
    }
  }
  if (!line.empty()) lines.push_back(line);
  if (lines.size() > static_cast<size_t>(NoticeBarMaxLines)) {
    lines.resize(NoticeBarMaxLines);
    std::string& last = lines.back();
    // Cut to 75 characters, so that the dots still fit within 78.
    last = last.substr(0, Columns - 3) + "...";
  }
  return lines;
}

// Sets only the glyph's own pixels, the high bit leftmost, so the background must be there
// already. It checks no bounds: the last column starts at 8 + 77 * 8 = 624 and ends at 631.
void DrawGlyph(Surface::Pixels& picture, int left, int top, char c) {
  const auto code = static_cast<unsigned char>(c);
  const Glyph& glyph = Font8x8[code < Font8x8.size() ? code : '?'];
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column)
      if (glyph[row] & (0x80 >> column)) picture[(top + row) * Surface::Width + left + column] = Ink;
}

}  // namespace

void DrawNoticeBar(Surface::Pixels& picture, const std::string& text) {
  const std::vector<std::string> lines = Wrapped(text);
  if (lines.empty()) return;
  // One line makes a bar of 14 rows, four lines one of 44, which then starts at row 436.
  const int height = static_cast<int>(lines.size()) * LineHeight + 2 * (LineHeight - 8);
  const int top = Surface::Height - height;
  std::fill(picture.begin() + top * Surface::Width, picture.end(), Background);
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = 0; j < lines[i].size(); ++j)
      DrawGlyph(picture, Margin + static_cast<int>(j) * 8,
                top + (LineHeight - 8) + 1 + static_cast<int>(i) * LineHeight, lines[i][j]);
}
