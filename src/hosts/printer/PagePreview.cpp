/*
 * Turns a printer's byte stream into a bitmap, one byte per Put. Next holds between calls how the
 * coming byte is to be read: as text or control, a command letter, an argument or image data. Text
 * and images both end in Dot, which marks the page around X and Y, while Line and Lines gather the
 * same text as characters. Image copies dots and text without changing any state, so more bytes
 * can follow it.
 */
#include "hosts/printer/PagePreview.h"

#include "platform/Font8x8.h"

namespace {

constexpr uint8_t Esc = 27;
constexpr uint8_t CarriageReturn = 13;
constexpr uint8_t LineFeed = 10;

constexpr int DotsPerInch = 180;
constexpr int DefaultLineSpacing = DotsPerInch / 6;
constexpr int BitImage24Pin180Dpi = 39;
constexpr int BytesPerImageColumn = 3;

// 10 characters per inch: each font pixel a block 2 dots wide and 3 high,
// centred in an 18-dot cell, 24 dots high like the print head.
constexpr int CellWidth = DotsPerInch / 10;
constexpr int FontPixelWidth = 2;
constexpr int FontPixelHeight = 3;
// (18 - 8 * 2) / 2 = 1 blank dot on either side of the glyph.
constexpr int CellInset = (CellWidth - 8 * FontPixelWidth) / 2;

}  // namespace

PagePreview::PagePreview() : Dots(static_cast<size_t>(Width) * Height, 0) { Reset(); }

// Y, the dots and the gathered text stay, so ESC @ in mid-page goes on at the same height.
void PagePreview::Reset() {
  LineSpacing = DefaultLineSpacing;
  X = Margin;
}

void PagePreview::Put(uint8_t byte) {
  switch (Next) {
    case Expect::Anything:
      if (byte == Esc)
        Next = Expect::Command;
      else
        Control(byte);
      return;
    case Expect::Command:
      // Set before Escape runs, which overwrites it for a command that takes arguments; the other
      // way round they would be read as text.
      Next = Expect::Anything;
      Escape(byte);
      return;
    case Expect::LineSpacing:
      // The argument counts sixtieths of an inch: 8 gives 8 * 180 / 60 = 24 dots, the height of
      // one 24-pin image band.
      LineSpacing = byte * DotsPerInch / 60;
      Next = Expect::Anything;
      return;
    case Expect::ImageMode:
      ImageMode = byte;
      Next = Expect::ImageCountLow;
      return;
    case Expect::ImageCountLow:
      ImageBytesLeft = byte;
      Next = Expect::ImageCountHigh;
      return;
    case Expect::ImageCountHigh:
      // Every mode is read as 3 bytes a column; only mode 39 is drawn.
      ImageBytesLeft = (ImageBytesLeft + byte * 256) * BytesPerImageColumn;
      ImageColumnByte = 0;
      // Low 44 and high 1 make (44 + 256) * 3 = 900 bytes. A count of zero must skip ImageData,
      // where the decrement would step past 0 and the state would not end.
      Next = ImageBytesLeft > 0 ? Expect::ImageData : Expect::Anything;
      return;
    case Expect::ImageData:
      ImageByte(byte);
      if (--ImageBytesLeft == 0) Next = Expect::Anything;
      return;
  }
}

void PagePreview::Escape(uint8_t command) {
  switch (command) {
    case '@': Reset(); break;
    case 'A': Next = Expect::LineSpacing; break;
    case '2': LineSpacing = DefaultLineSpacing; break;
    case '*': Next = Expect::ImageMode; break;
    default: break;
  }
}

void PagePreview::Control(uint8_t byte) {
  if (byte == CarriageReturn) {
    X = Margin;
  } else if (byte == LineFeed) {
    // Only the height changes; X waits for a carriage return. An empty line is stored too, which
    // keeps blank lines inside the text.
    Y += LineSpacing;
    Lines.push_back(Line);
    Line.clear();
  } else if (byte >= 32 && byte < 127) {
    Character(byte);
  }
}

void PagePreview::Character(uint8_t code) {
  const Glyph& glyph = Font8x8[code];
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      if ((glyph[row] & (0x80 >> column)) == 0) continue;
      const int left = X + CellInset + column * FontPixelWidth, top = Y + row * FontPixelHeight;
      for (int dy = 0; dy < FontPixelHeight; ++dy)
        for (int dx = 0; dx < FontPixelWidth; ++dx) Dot(left + dx, top + dy);
    }
  X += CellWidth;
  Line.push_back(static_cast<char>(code));
}

void PagePreview::ImageByte(uint8_t byte) {
  // Other modes draw nothing but still move X on after every third byte.
  if (ImageMode == BitImage24Pin180Dpi)
    for (int bit = 0; bit < 8; ++bit)
      if (byte & (0x80 >> bit)) Dot(X, Y + 8 * ImageColumnByte + bit);
  if (++ImageColumnByte == BytesPerImageColumn) {
    ImageColumnByte = 0;
    ++X;
  }
}

// X and Y may run past the page's edges; the dots that fall outside are dropped here.
void PagePreview::Dot(int x, int y) {
  if (x >= 0 && x < Width && y >= 0 && y < Height) Dots[static_cast<size_t>(y) * Width + x] = 1;
}

IndexedImage PagePreview::Image() const {
  std::vector<std::string> text = Lines;
  // Text since the last line feed is not in Lines yet.
  text.push_back(Line);
  const std::string comment = TextComment(text);
  IndexedImage page{Width, Height, Dots, {{0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}}, {}, DotsPerInch};
  if (!comment.empty()) page.Texts.push_back({"Comment", comment});
  return page;
}

std::string TextComment(const std::vector<std::string>& lines) {
  // The kept lines are first up to, not including, last. When all are empty the two meet and the
  // result is empty, which Image takes as no comment.
  size_t first = 0, last = lines.size();
  while (first < last && lines[first].empty()) ++first;
  while (last > first && lines[last - 1].empty()) --last;
  std::string comment;
  for (size_t i = first; i < last; ++i) comment += lines[i] + (i + 1 < last ? "\n" : "");
  return comment;
}
