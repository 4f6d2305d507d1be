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
  if (Marking && !Typist.Gathering()) Cancel();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
      const ScreenPixel at{event.button.x, event.button.y};
      if (!Typist.Gathering() || Marking || PanFrom) return;
      if (event.button.button == SDL_BUTTON_RIGHT) {
        Typist.Press(at, HoldWay::Out, now_ms);
      } else if (PansWith(event.button)) {
        PanFrom = at;
      } else if (event.button.button == SDL_BUTTON_LEFT) {
        Typist.Press(at, HoldWay::In, now_ms);
        Marking = MarkedBox{Typist.OnScreen(at), Typist.OnScreen(at)};
        Moved = true;
      }
      return;
    }
    case SDL_MOUSEMOTION: {
      const ScreenPixel to{event.motion.x, event.motion.y};
      Over = to;
      Typist.PressMoved(to);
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
      if (event.button.button == SDL_BUTTON_RIGHT) {
        if (Typist.Release(HoldWay::Out, now_ms) == PressEnd::Click) Typist.Back();
        return;
      }
      if (event.button.button != SDL_BUTTON_LEFT) return;
      // The press ends even where its box has gone (Escape, or the diagram left).
      const PressEnd end = Typist.Release(HoldWay::In, now_ms);
      if (!Marking) return;
      const ScreenPixel from = Marking->From;
      Cancel();
      switch (end) {
        case PressEnd::Click:
          Orbit.Click(
              at, event.button.which == SDL_TOUCH_MOUSEID ? OrbitColumn::Pointer::Touch : OrbitColumn::Pointer::Mouse);
          break;
        case PressEnd::Other: Typist.Zoom(from, at); break;
        case PressEnd::Hold: break;
      }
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
  Typist.CancelPress();
  Moved = true;
  return true;
}

std::optional<MarkedBox> DesktopPointer::Box() const {
  if (!Typist.Gathering() || Typist.Holding()) return std::nullopt;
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
