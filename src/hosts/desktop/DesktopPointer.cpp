#include "hosts/desktop/DesktopPointer.h"

#include <SDL.h>

// The renderer's logical size makes SDL report the pointer in screen pixels, through
// the scale, the letterbox and full screen alike; off the picture it may be outside
// the screen, which the typist takes as its edge.
std::vector<uint8_t> DesktopPointer::Take(const SDL_Event& event) {
  // A box marked on a diagram that has gone (a key left it meanwhile) is dropped.
  if (Marking && !Typist.Pointable()) Cancel();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (!Typist.Pointable()) return {};
      if (event.button.button == SDL_BUTTON_RIGHT) return Typist.Back();
      if (event.button.button == SDL_BUTTON_LEFT) {
        const ScreenPixel at = Typist.OnScreen(ScreenPixel{event.button.x, event.button.y});
        Marking = MarkedBox{at, at};
        Moved = true;
      }
      return {};
    case SDL_MOUSEMOTION:
      if (Marking) {
        const ScreenPixel to = Typist.OnScreen(ScreenPixel{event.motion.x, event.motion.y});
        Moved = Moved || !(to == Marking->To);
        Marking->To = to;
      }
      return {};
    case SDL_MOUSEBUTTONUP: {
      if (!Marking || event.button.button != SDL_BUTTON_LEFT) return {};
      const ScreenPixel from = Marking->From;
      Cancel();
      return Typist.Zoom(from, ScreenPixel{event.button.x, event.button.y});
    }
    default: return {};
  }
}

bool DesktopPointer::Cancel() {
  if (!Marking) return false;
  Marking.reset();
  Moved = true;
  return true;
}

std::optional<MarkedBox> DesktopPointer::Box() const {
  if (!Typist.Pointable()) return std::nullopt;
  return Marking;
}

bool DesktopPointer::BoxMoved() {
  const bool moved = Moved;
  Moved = false;
  return moved;
}
