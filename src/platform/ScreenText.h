#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The characters on the screen as the font drew them, for a host that tells the
// screen's texts to assistive software; nothing is drawn from it. A character leaves
// when its cell is blanked or the screen cleared, and one drawn where another was
// takes its place, also in the order of reading.
class ScreenText {
 public:
  // Neighbouring characters of one line, drawn alike: the top-left of the first
  // one's cell, and the text as it reads (upward for vertical text).
  struct Run {
    int X = 0;
    int Y = 0;
    std::string Text;
    bool operator==(const Run&) const = default;
  };

  void Clear() { Cells.clear(); }
  // A character drawn in the cell of size x size font pixels at (left, top).
  void Put(int left, int top, int size, bool vertical, char code);
  // Blanks every character whose cell meets the rectangle, corners included.
  void Erase(int left, int top, int right, int bottom);
  // The runs in the order their places were first written since the screen was cleared.
  std::vector<Run> Runs() const;

 private:
  struct Cell {
    int16_t Left;
    int16_t Top;
    uint8_t Size;
    bool Vertical;
    char Code;  // 0 where the character was blanked: its place keeps its turn
  };
  std::vector<Cell> Cells;
};
