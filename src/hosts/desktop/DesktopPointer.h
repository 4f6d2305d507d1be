#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/desktop/PointerBox.h"
#include "hosts/keys/ZoomTypist.h"

struct Zor;
union SDL_Event;

// The mouse over the window: on the diagram view the left button marks a box to zoom
// into and the right button goes back to the window before; elsewhere it does nothing.
// The program never sees the mouse, only the keys typed for it.
class DesktopPointer {
 public:
  explicit DesktopPointer(const Zor& program) : Typist(program) {}

  // Takes a mouse event; the keys it types, if any.
  std::vector<uint8_t> Take(const SDL_Event& event);
  // Escape while a box is marked drops it; whether there was one.
  bool Cancel();
  // The box to show over the picture, while one is marked on the diagram view.
  std::optional<MarkedBox> Box() const;
  // Whether the box to show has changed since the last call.
  bool BoxMoved();

 private:
  ZoomTypist Typist;
  std::optional<MarkedBox> Marking;
  bool Moved = false;
};
