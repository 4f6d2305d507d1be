/*
 * Feeds printer bytes to the page preview and inspects the picture it makes. Bit images and text
 * are checked dot by dot against positions worked out from the margin, and the total of black dots
 * shows that nothing else was marked. Printed text must also come back as a comment attached to
 * the image, while bit images must not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "hosts/printer/PagePreview.h"
#include "platform/Font8x8.h"

namespace {

constexpr int M = PagePreview::Margin;

IndexedImage Render(const std::string& bytes) {
  PagePreview page;
  for (char byte : bytes) page.Put(static_cast<uint8_t>(byte));
  return page.Image();
}

// Pixels holds palette indexes row by row; index 1 is black.
bool Black(const IndexedImage& page, int x, int y) { return page.Pixels[static_cast<size_t>(y) * page.Width + x] == 1; }

// ESC * 39 with the given columns of three bytes each.
std::string Image(const std::vector<std::string>& columns) {
  // The column count goes low byte first: one column gives the bytes 1 and 0. Each column must be
  // exactly three bytes, or the bytes after it would be taken as image data.
  std::string bytes =
      std::string("\x1b*\x27", 3) + static_cast<char>(columns.size() % 256) + static_cast<char>(columns.size() / 256);
  for (const std::string& column : columns) bytes += column;
  return bytes;
}

TEST(PagePreview, IsALetterPageOfWhitePaperAndBlackDots) {
  const IndexedImage page = Render("");
  // Letter paper at 180 dots per inch: 8.5 x 180 = 1530 and 11 x 180 = 1980.
  EXPECT_EQ(page.Width, 1530);
  EXPECT_EQ(page.Height, 1980);
  EXPECT_EQ(page.Palette, (std::vector<Rgb>{{0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}}));
  EXPECT_EQ(std::count(page.Pixels.begin(), page.Pixels.end(), 1), 0);
  EXPECT_TRUE(page.Texts.empty());
}

TEST(PagePreview, BitImageColumnsAndPaperMovement) {
  // The lengths are given because a zero byte would otherwise end the string.
  const std::string top(std::string("\x80\x00\x00", 3)), blank(3, '\0');
  // The highest bit of the first byte is the top pin, so 0x40 in the middle byte is pin 8 + 1 = 9.
  // ESC A counts in units of three dots: 8 gives 24. An empty dot list stands for all 24 pins of
  // one column.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::pair<int, int>> dots;
  } cases[] = {
      {"top pin at the margins", Image({top}), {{M, M}}},
      {"bottom pin", Image({std::string("\x00\x00\x01", 3)}), {{M, M + 23}}},
      {"middle byte of the second column", Image({blank, std::string("\x00\x40\x00", 3)}), {{M + 1, M + 9}}},
      {"all 24 pins", Image({"\xff\xff\xff"}), {}},
      {"CR goes back to the margin", Image({blank, blank}) + "\r" + Image({top}), {{M, M}}},
      {"ESC A 8 feeds 24 dots", "\x1b\x41\x08\n" + Image({top}), {{M, M + 24}}},
      {"ESC 2 feeds 30 dots", "\x1b\x41\x08\x1b\x32\n" + Image({top}), {{M, M + 30}}},
      {"ESC @ restores 1/6 inch", "\x1b\x41\x08\x1b@\n\n" + Image({top}), {{M, M + 60}}},
      {"an image continues where the last ended", Image({top}) + Image({top}), {{M, M}, {M + 1, M}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IndexedImage page = Render(c.bytes);
    std::vector<std::pair<int, int>> expected = c.dots;
    if (expected.empty())
      for (int pin = 0; pin < 24; ++pin) expected.emplace_back(M, M + pin);
    for (const auto& [x, y] : expected) EXPECT_TRUE(Black(page, x, y)) << x << "," << y;
    // The exact total catches stray dots that the checks above would miss.
    EXPECT_EQ(std::count(page.Pixels.begin(), page.Pixels.end(), 1), static_cast<long>(expected.size()));
    EXPECT_TRUE(page.Texts.empty()) << "bit images are not text";
  }
}

TEST(PagePreview, TextIsTheScreenFontAtTenCharactersPerInch) {
  // ESC 2 sets the line feed to 30 dots, which puts the A at M + 30.
  const IndexedImage page = Render("\x1b\x32ZQ\r\nA");
  long expected_dots = 0;
  const struct {
    char code;
    int left, top;
  } cells[] = {{'Z', M, M}, {'Q', M + 18, M}, {'A', M, M + 30}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.code);
    const Glyph& glyph = Font8x8[static_cast<unsigned char>(cell.code)];
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 18; ++x) {
        // Each font dot becomes two dots wide and three high: 8 x 2 = 16 columns, with one blank
        // on either side, fill the 18-dot cell. So x = 1 and 2 show font column 0, and x = 16
        // shows column 7.
        const int column = (x - 1) / 2, row = y / 3;
        const bool ink = x >= 1 && x < 17 && (glyph[row] & (0x80 >> column));
        expected_dots += ink;
        ASSERT_EQ(Black(page, cell.left + x, cell.top + y), ink) << "cell dot " << x << "," << y;
      }
  }
  ASSERT_GT(expected_dots, 0) << "the font has glyphs";
  EXPECT_EQ(std::count(page.Pixels.begin(), page.Pixels.end(), 1), expected_dots) << "nothing outside the cells";
}

TEST(PagePreview, KeepsThePrintedTextAsItsComment) {
  // Line ends become single newlines. Blank lines before the first text and after the last are
  // dropped, but those in between stay.
  const struct {
    const char* name;
    std::string bytes;
    std::string comment;
  } cases[] = {
      {"trailer under an image", Image({"\xff\xff\xff"}) + "\r\n\x1b\x32\r\n---\r\nLeft: 1.00000\r\n\r\n---\r\n",
       "---\nLeft: 1.00000\n\n---"},
      {"a last line without its line end", "\r\nSeed\r\nFM", "Seed\nFM"},
      {"no text at all", Image({"\xff\xff\xff"}) + "\r\n\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IndexedImage page = Render(c.bytes);
    if (c.comment.empty()) {
      // Without text there is no entry at all, not one with an empty comment.
      EXPECT_TRUE(page.Texts.empty());
      continue;
    }
    ASSERT_EQ(page.Texts.size(), 1u);
    EXPECT_EQ(page.Texts[0].Key, "Comment");
    EXPECT_EQ(page.Texts[0].Text, c.comment);
  }
}

}  // namespace
