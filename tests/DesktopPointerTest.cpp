// The window's mouse while the next diagram is on its way (its window being taken or
// the diagram drawn): a right click, a middle drag and a Shift drag are kept, and typed
// once that diagram is on view.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestMachine.h"
#include "ZoomKeys.h"
#include "hosts/desktop/DesktopPointer.h"
#include "hosts/keys/ExploredWindow.h"

namespace {

SDL_Event Motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x, event.motion.y = y;
  return event;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x, event.button.y = y;
  return event;
}

// One wheel notch in the direction that zooms in. The event carries no position, so a test moves
// the pointer first to say what the zoom is about.
SDL_Event Notch() {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.preciseY = 1;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return event;
}

// A whole drag at time 0: the pointer arrives before the button goes down, and reaches its end
// before the button comes up, so the pan is the difference of the two points.
void Drag(DesktopPointer& pointer, Uint8 button, ScreenPixel from, ScreenPixel to) {
  pointer.Take(Motion(from.X, from.Y), 0);
  pointer.Take(Button(SDL_MOUSEBUTTONDOWN, button, from.X, from.Y), 0);
  pointer.Take(Motion(to.X, to.Y), 0);
  pointer.Take(Button(SDL_MOUSEBUTTONUP, button, to.X, to.Y), 0);
}

std::string Text(const std::vector<uint8_t>& keys) { return {keys.begin(), keys.end()}; }

TEST(DesktopPointer, GesturesWhileTheNextDiagramIsOnItsWayAreTypedOnceItIsOnView) {
  TestMachine machine;
  machine.StartGraphics();
  const DiagramWindow first{2.8, 3, 1.5, 0};
  const DiagramWindow next = ZoomedBy(first, 300, 200, 1.25);
  // Puts a window into the program's parameters directly, as if the program had read the typed
  // keys.
  const auto show = [&](const DiagramWindow& w) { machine.zor.Params = WithWindow(machine.zor.Params, w); };
  const struct {
    const char* name;
    std::function<void(DesktopPointer&)> gesture;
    DiagramWindow typed;
  } cases[] = {
      {"a right click",
       [](DesktopPointer& p) {
         // The right click is expected to bring back the first window: it undoes the notch whose
         // diagram is still on its way.
         p.Take(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), 0);
         p.Take(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10), 0);
       },
       first},
      {"a middle drag",
       [](DesktopPointer& p) {
         // The pan is 340 - 300 = 40 across and 230 - 200 = 30 down, measured on the next diagram
         // and not on the one the notch left.
         Drag(p, SDL_BUTTON_MIDDLE, {300, 200}, {340, 230});
       },
       DraggedBy(next, 40, 30)},
      {"a Shift drag",
       [](DesktopPointer& p) {
         // Mouse events hold no modifiers; Shift is SDL's global state, so it is set before the
         // drag and cleared after it, or it would stay down for whatever runs next.
         SDL_SetModState(KMOD_LSHIFT);
         Drag(p, SDL_BUTTON_LEFT, {200, 200}, {150, 180});
         SDL_SetModState(KMOD_NONE);
       },
       DraggedBy(next, -50, -20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DesktopPointer pointer(machine.zor, ViewChange::Jump);
    show(first);
    machine.zor.DiagramOnView = true;
    pointer.Take(Motion(300, 200), 0);
    pointer.Take(Notch(), 0);
    // Takes the notch's keys out first, so that the second call to Type has the gesture's keys
    // alone to give.
    ASSERT_EQ(Text(pointer.Type(0)), TypedFor(next));
    // The program takes the keys and draws the next diagram.
    show(next);
    machine.WhileDrawing([&] { c.gesture(pointer); });
    EXPECT_EQ(Text(pointer.Type(0)), TypedFor(c.typed));
  }
}

}  // namespace
