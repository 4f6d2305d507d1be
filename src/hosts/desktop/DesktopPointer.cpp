#include "hosts/desktop/DesktopPointer.h"

#include <SDL.h>

#include "state/Zor.h"

namespace {
bool PansWith(const SDL_MouseButtonEvent& button) {
  return button.button == SDL_BUTTON_MIDDLE || (button.button == SDL_BUTTON_LEFT && (SDL_GetModState() & KMOD_SHIFT));
}
}  // namespace

// The renderer's logical size makes SDL report the pointer in screen pixels, through
// the scale, the letterbox and full screen alike; off the picture it may be outside
// the screen, which the typist takes as its edge.
void DesktopPointer::Take(const SDL_Event& event, uint64_t now_ms) {
  // A box marked on a diagram that has gone (a key left it meanwhile) is dropped.
  if (Marking && !Typist.Pointable()) Cancel();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
      const ScreenPixel at{event.button.x, event.button.y};
      if (!Typist.Gathering() || Marking || PanFrom) return;
      if (event.button.button == SDL_BUTTON_RIGHT) {
        Typist.Back();
      } else if (PansWith(event.button)) {
        PanFrom = at;
      } else if (event.button.button == SDL_BUTTON_LEFT && Typist.Pointable()) {
        Marking = MarkedBox{Typist.OnScreen(at), Typist.OnScreen(at)};
        Pressed_ms = now_ms;
        Moved = true;
      }
      return;
    }
    case SDL_MOUSEMOTION: {
      const ScreenPixel to{event.motion.x, event.motion.y};
      Over = to;
      if (PanFrom) Typist.Pan(*PanFrom, to);
      if (Marking) {
        Moved = Moved || !(Typist.OnScreen(to) == Marking->To);
        Marking->To = Typist.OnScreen(to);
      }
      return;
    }
    case SDL_MOUSEBUTTONUP: {
      const ScreenPixel at{event.button.x, event.button.y};
      if (PanFrom && event.button.button != SDL_BUTTON_RIGHT) {
        Typist.Pan(*PanFrom, at);
        Typist.PanEnd();
        PanFrom.reset();
      }
      if (!Marking || event.button.button != SDL_BUTTON_LEFT) return;
      const ScreenPixel from = Marking->From;
      Cancel();
      if (IsClick(from, Pressed_ms, Typist.OnScreen(at), now_ms))
        Orbit.Click(
            at, event.button.which == SDL_TOUCH_MOUSEID ? OrbitColumn::Pointer::Touch : OrbitColumn::Pointer::Mouse);
      else
        Typist.Zoom(from, at);
      return;
    }
    case SDL_MOUSEWHEEL: {
      // Ctrl+wheel, as touchpads send a pinch, zooms the same way.
      const float notches =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
      if (Over) Typist.Wheel(*Over, notches, now_ms);
      return;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) Over.reset();
      return;
    default: return;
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

std::optional<std::string> DesktopPointer::Values() {
  if (Typist.DiagramComing()) return std::nullopt;
  if (!Over) return std::string();
  return ValuesWithReading(Typist.ValuesUnder(*Over), Readings, Program.Params, Over->X);
}
