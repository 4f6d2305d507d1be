#pragma once

#include <cstdint>
#include <vector>

struct Zor;

// A screen pixel, as the pointer is over it; a host may give one off the screen (a
// drag that leaves the picture), which counts as the nearest pixel on it.
struct ScreenPixel {
  int X = 0;
  int Y = 0;
  bool operator==(const ScreenPixel&) const = default;
};

// The four reals of a diagram's window.
struct DiagramWindow {
  double Left = 0;
  double Right = 0;
  double Top = 0;
  double Bottom = 0;
  bool operator==(const DiagramWindow&) const = default;
};

// The smallest box that zooms is this many screen pixels wide and high, corners included:
// anything less is taken for a click.
inline constexpr int SmallestZoomBox_px = 4;

// Zoom by pointing: the keys a user would type to see the part of the diagram on view
// that a box marks, or to see the window before the last zoom again. The program
// gets them as typed keys, so its own rules (limits, the window warning) apply.
// Reads the program's state, never writes it.
class ZoomTypist {
 public:
  explicit ZoomTypist(const Zor& program) : Program(program) {}

  // Whether the program shows a diagram and waits for the key that leaves it.
  bool Pointable() const;
  // The nearest pixel of the screen.
  ScreenPixel OnScreen(ScreenPixel pixel) const;
  // The keys for the box with these two corners, and that window's place for Back;
  // none when no diagram is on view or the box is too small.
  std::vector<uint8_t> Zoom(ScreenPixel press, ScreenPixel release);
  // The keys for the window before the last zoom; none when there is none or no
  // diagram is on view.
  std::vector<uint8_t> Back();

 private:
  const Zor& Program;
  std::vector<DiagramWindow> Earlier;
};

// The window whose edges are the columns and rows of the box's corners, each given the
// value the diagram drawn over `drawn` gives that column or row.
DiagramWindow WindowOfBox(const DiagramWindow& drawn, int16_t max_x, int16_t max_y, ScreenPixel a, ScreenPixel b);

// Leaves the diagram view (Enter, which does not print), sets the window, draws it.
std::vector<uint8_t> KeysOfWindow(const DiagramWindow& window);
