#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/ScreenText.h"

class Display;

// The graphics screen: 640 x 480 colour indices and the one drawing state that
// every screen routine shares.
class Surface {
 public:
  static constexpr int Width = 640;
  static constexpr int Height = 480;
  using Pixels = std::array<uint8_t, Width * Height>;

  explicit Surface(Display& display);

  // Graphics start-up and shut-down.
  int16_t RegisterBGIdriver();
  void InitGraph(int16_t& driver, int16_t& mode, std::string_view driver_path);
  int16_t GraphResult();
  void CloseGraph();
  bool IsOpen() const { return Open; }
  int16_t GetMaxX() const { return Width - 1; }
  int16_t GetMaxY() const { return Height - 1; }

  // Drawing state.
  void SetColor(int color) { Color = static_cast<uint8_t>(color & 15); }
  uint8_t GetColor() const { return Color; }
  void SetLineStyle(int16_t style, uint16_t pattern, int16_t thickness);
  void SetFillStyle(int16_t pattern, int color);
  void SetWriteMode(int16_t mode);
  void SetTextStyle(int16_t font, int16_t direction, int16_t size);
  void SetTextJustify(int16_t horizontal, int16_t vertical);
  void MoveTo(int x, int y);
  void MoveRel(int dx, int dy);
  int GetX() const { return CurrentX; }
  int GetY() const { return CurrentY; }

  // Drawing; everything is clipped to the screen.
  void ClearViewPort();
  void PutPixel(int x, int y, int color);
  // PutPixel down column x for every row whose colour is not 0, as one operation.
  void PutColumn(int x, std::span<const uint8_t, Height> colors);
  uint8_t GetPixel(int x, int y) const;
  void Line(int x1, int y1, int x2, int y2);
  void LineTo(int x, int y);
  void Bar(int x1, int y1, int x2, int y2);
  void OutText(std::string_view text);
  void OutTextXY(int x, int y, std::string_view text);

  const Pixels& Frame() const { return Buffer; }
  // The texts on the screen, drawn with the font.
  const ScreenText& Texts() const { return Text; }

  // Called now and then during long drawing, so a host can keep its window alive.
  void SetDrawingHook(std::function<void()> hook) { Hook = std::move(hook); }
  // Calls it now, for drawing that takes long in few operations.
  void OfferHook() {
    if (Hook) Hook();
  }

 private:
  void ResetState();
  void Count();
  void Plot(int x, int y, uint8_t color) {
    if (x >= 0 && x < Width && y >= 0 && y < Height) Buffer[y * Width + x] = color;
  }
  void DrawGlyph(int left, int top, unsigned char code);

  Display& Host;
  bool Open = false;
  int16_t LastResult = 0;

  Pixels Buffer{};
  ScreenText Text;
  int CurrentX = 0;
  int CurrentY = 0;
  uint8_t Color = 15;
  uint16_t LinePattern = 0xFFFF;
  uint8_t FillColor = 15;
  int16_t TextDirection = 0;
  int16_t TextSize = 1;
  int16_t JustifyH = 0;
  int16_t JustifyV = 2;

  std::function<void()> Hook;
  unsigned Operations = 0;
};
