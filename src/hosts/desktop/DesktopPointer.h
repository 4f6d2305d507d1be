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
// into, or held still zooms in about the pointer (the right button out), the wheel
// zooms about the pointer, the middle button or Shift with the left drags the window
// along, and a right click goes back to the window before the last of these;
// elsewhere it does nothing. The program never sees the mouse, only the keys
// typed for it (see ZoomTypist for when they are typed).
class DesktopPointer {
 public:
  DesktopPointer(const Zor& program, ViewChange changes) : Program(program), Typist(program, changes), Orbit(program) {}

  // Takes a mouse event, at `now_ms`.
  void Take(const SDL_Event& event, uint64_t now_ms);
  // The keys for what was gathered, when the program waits for a key with none queued.
  std::vector<uint8_t> Type(uint64_t now_ms) { return Typist.Type(now_ms); }
  // While the view moves the host asks for keys every display frame; a still press
  // asks for them when it becomes a held zoom.
  bool Moving() const { return Typist.Moving(); }
  std::optional<uint64_t> HoldDue_ms() const { return Typist.HoldDue_ms(); }
  // The window of the diagram on view, while one is.
  std::optional<DiagramWindow> OnView() const { return Typist.OnView(); }
  // Escape while a box is marked (or the left button held) drops it, and the press
  // makes no held zoom; whether there was one.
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
  std::optional<MarkedBox> Marking;
  std::optional<ScreenPixel> PanFrom;
  std::optional<ScreenPixel> Over;  // where the pointer is, while it is in the window
  bool Moved = false;
};
