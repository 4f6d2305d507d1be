#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/desktop/PointerBox.h"
#include "hosts/keys/OrbitColumn.h"
#include "hosts/keys/OrbitFollower.h"
#include "hosts/keys/ZoomTypist.h"

struct Zor;
union SDL_Event;

// The mouse over the window: on the diagram view the left button marks a box to zoom
// into, the wheel zooms about the pointer, the middle button or Shift with the left
// drags the window along, and the right button goes back to the window before the last
// of these; elsewhere it does nothing. The program never sees the mouse, only the keys
// typed for it (see ZoomTypist for when they are typed).
class DesktopPointer {
 public:
  explicit DesktopPointer(const Zor& program) : Program(program), Typist(program), Orbit(program) {}

  // Takes a mouse event, at `now_ms`.
  void Take(const SDL_Event& event, uint64_t now_ms);
  // The keys for what was gathered, when the program waits for a key with none queued.
  std::vector<uint8_t> Type() { return Typist.Type(); }
  // Escape while a box is marked drops it; whether there was one.
  bool Cancel();
  // The box to show over the picture, while one is marked on the diagram view.
  std::optional<MarkedBox> Box() const;
  // Whether the box to show has changed since the last call.
  bool BoxMoved();
  // The k and y under the pointer and its column's reading, while it is over a diagram
  // on view; nothing while the next diagram is on its way, so that the title changes
  // once, when it comes.
  std::optional<std::string> Values();
  // The column whose orbit is shown, while a diagram is on view.
  std::optional<int> ShownColumn() { return Orbit.Column(Over); }

 private:
  const Zor& Program;
  ZoomTypist Typist;
  OrbitColumn Orbit;
  OrbitReadingText Readings;
  uint64_t Pressed_ms = 0;  // when the box being marked was pressed
  std::optional<MarkedBox> Marking;
  std::optional<ScreenPixel> PanFrom;
  std::optional<ScreenPixel> Over;  // where the pointer is, while it is in the window
  bool Moved = false;
};
