/*
 * Draws and measures text that mixes font characters with λ, which is cut out of the string and
 * plotted from its own bitmap. Both functions advance 8 pixels a letter, so a measured width
 * matches what is drawn only at text size 1, horizontal and left-justified.
 */
#include "orbit/PanelText.h"

#include <array>
#include <cstdint>

#include "platform/Surface.h"

namespace {
constexpr std::string_view Lambda = "\u03bb";

// Rows from the top, bit 7 the leftmost pixel, in the font's two-pixel strokes.
constexpr std::array<uint8_t, 8> LambdaGlyph{
    0b11100000,  // XXX.....
    0b00110000,  // ..XX....
    0b00011000,  // ...XX...
    0b00111000,  // ..XXX...
    0b01101100,  // .XX.XX..
    0b11000110,  // XX...XX.
    0b11000110,  // XX...XX.
    0b00000000,  // ........
};

void DrawLambda(Surface& panel, int left, int top) {
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      if (LambdaGlyph[row] >> (7 - col) & 1) panel.PutPixel(left + col, top + row, panel.GetColor());
}
}  // namespace

void DrawPanelText(Surface& panel, int x, int y, std::string_view text) {
  for (size_t at = text.find(Lambda);; at = text.find(Lambda)) {
    const std::string_view plain = text.substr(0, at);
    if (!plain.empty()) panel.OutTextXY(x, y, plain);
    if (at == std::string_view::npos) return;
    x += 8 * static_cast<int>(plain.size());
    DrawLambda(panel, x, y);
    x += 8;
    text.remove_prefix(at + Lambda.size());
  }
}

int PanelTextWidth(std::string_view text) {
  int letters = 0;
  // λ takes two bytes in UTF-8 but counts as one letter: "λ=0.490" is 8 bytes, 7 letters and 56
  // pixels.
  for (size_t at = 0; at < text.size(); ++letters)
    at += text.compare(at, Lambda.size(), Lambda) == 0 ? Lambda.size() : 1;
  return 8 * letters;
}
