#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/png/IndexedPng.h"

// A Letter page as a 24-pin ESC/P printer at 180 dpi prints the bytes it is fed.
// It knows the commands a printout uses: ESC @, ESC A n, ESC 2, ESC * 39 (24-pin
// bit image), CR, LF and printable text, drawn at 10 characters per inch with the
// screen's 8 x 8 font. Other bytes are passed over.
class PagePreview {
 public:
  static constexpr int Width = 1530;   // 8.5 inch
  static constexpr int Height = 1980;  // 11 inch
  static constexpr int Margin = 90;    // half an inch, top and left

  PagePreview();
  void Put(uint8_t byte);
  // The page, white (0) with black (1) dots; the printed text rides along as its
  // "Comment", so a saved page says how it was made.
  IndexedImage Image() const;

 private:
  enum class Expect { Anything, Command, LineSpacing, ImageMode, ImageCountLow, ImageCountHigh, ImageData };

  void Reset();
  void Escape(uint8_t command);
  void Control(uint8_t byte);
  void Character(uint8_t code);
  void ImageByte(uint8_t byte);
  void Dot(int x, int y);

  std::vector<uint8_t> Dots;
  std::vector<std::string> Lines;  // printed text, one entry per line feed
  std::string Line;
  Expect Next = Expect::Anything;
  int X = Margin;
  int Y = Margin;
  int LineSpacing = 0;  // dots
  int ImageMode = 0;
  int ImageBytesLeft = 0;
  int ImageColumnByte = 0;
};

// Lines of printed text as a picture's comment: one text, the empty lines before and
// after it left out.
std::string TextComment(const std::vector<std::string>& lines);
