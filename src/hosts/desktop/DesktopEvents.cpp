/*
 * Turns SDL's events into the key codes and waits the program asks for, and decides when the
 * window gets a new picture. Reading a key, waiting and drawing all go through Pump, which empties
 * SDL's queue into Take; Take queues keys, raises flags or runs a host action. When no key is
 * left, ReadKeyCode lets the pointer add keys of its own, and HostTyping holds back Show until the
 * program has read them. WholeAwaited then keeps the last picture up until the program waits again
 * or the progress time is over. Closing the window throws ProgramEnd out of whichever call was
 * pumping.
 */
#include "hosts/desktop/DesktopEvents.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "hosts/desktop/DesktopOrbit.h"
#include "hosts/desktop/DesktopPointer.h"
#include "hosts/desktop/DesktopWindow.h"
#include "hosts/keys/DosKeys.h"
#include "hosts/keys/ExploringStart.h"
#include "platform/ProgramEnd.h"

namespace {

// Paces the moving view, the shows made while drawing, and the looks at an orbit still computing.
constexpr uint64_t Frame_ms = 16;
// A diagram typed for a gesture that takes longer than this shows as it is drawn.
constexpr uint64_t ProgressShown_ms = 250;

PressedKey Pressed(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return PressedKey::Letter;
  switch (key) {
    case SDLK_RETURN: return PressedKey::Enter;
    case SDLK_KP_ENTER: return PressedKey::KeypadEnter;
    case SDLK_BACKSPACE: return PressedKey::Backspace;
    case SDLK_TAB: return PressedKey::Tab;
    case SDLK_ESCAPE: return PressedKey::Escape;
    case SDLK_PAUSE: return PressedKey::Pause;
    case SDLK_F1: return PressedKey::F1;
    case SDLK_F2: return PressedKey::F2;
    case SDLK_F3: return PressedKey::F3;
    case SDLK_F4: return PressedKey::F4;
    case SDLK_F5: return PressedKey::F5;
    case SDLK_F6: return PressedKey::F6;
    case SDLK_F7: return PressedKey::F7;
    case SDLK_F8: return PressedKey::F8;
    case SDLK_F9: return PressedKey::F9;
    case SDLK_F10: return PressedKey::F10;
    case SDLK_F11: return PressedKey::F11;
    case SDLK_F12: return PressedKey::F12;
    case SDLK_HOME: return PressedKey::Home;
    case SDLK_UP: return PressedKey::Up;
    case SDLK_PAGEUP: return PressedKey::PageUp;
    case SDLK_LEFT: return PressedKey::Left;
    case SDLK_RIGHT: return PressedKey::Right;
    case SDLK_END: return PressedKey::End;
    case SDLK_DOWN: return PressedKey::Down;
    case SDLK_PAGEDOWN: return PressedKey::PageDown;
    case SDLK_INSERT: return PressedKey::Insert;
    case SDLK_DELETE: return PressedKey::Delete;
    case SDLK_KP_0: return PressedKey::Keypad0;
    case SDLK_KP_1: return PressedKey::Keypad1;
    case SDLK_KP_2: return PressedKey::Keypad2;
    case SDLK_KP_3: return PressedKey::Keypad3;
    case SDLK_KP_4: return PressedKey::Keypad4;
    case SDLK_KP_5: return PressedKey::Keypad5;
    case SDLK_KP_6: return PressedKey::Keypad6;
    case SDLK_KP_7: return PressedKey::Keypad7;
    case SDLK_KP_8: return PressedKey::Keypad8;
    case SDLK_KP_9: return PressedKey::Keypad9;
    case SDLK_KP_PERIOD: return PressedKey::KeypadPeriod;
    default: return PressedKey::Other;
  }
}

// SDL's letter keycodes run from a to z whatever Shift does, so SDLK_c is 2 past SDLK_a and gives
// 'c'; Shift is told apart by its own flag.
KeyPress Press(const SDL_Keysym& key) {
  KeyPress press;
  press.Key = Pressed(key.sym);
  if (press.Key == PressedKey::Letter) press.Letter = static_cast<char>('a' + (key.sym - SDLK_a));
  press.Ctrl = (key.mod & KMOD_CTRL) != 0;
  press.Alt = (key.mod & KMOD_ALT) != 0;
  press.NumLock = (key.mod & KMOD_NUM) != 0;
  press.Shift = (key.mod & KMOD_SHIFT) != 0;
  return press;
}

}  // namespace

KeyEvent DesktopEvents::ReadKeyCode() {
  if (Exploring) Exploring->Waiting();
  // The program waits: what it drew is whole.
  WholeAwaited = false;
  bool shown = false;
  for (;;) {
    Pump();
    // A break overtakes the keys already queued, which stay for later reads.
    if (BreakPending) {
      BreakPending = false;
      return {KeyKind::CtrlBreak, 0};
    }
    if (!Keys.empty()) {
      const uint8_t code = Keys.front();
      Keys.pop_front();
      if (Exploring) Exploring->Taken(HostTyping);
      if (Keys.empty() && HostTyping) {
        HostTyping = false;
        // The diagram on view stays until the next is whole, unless that takes long.
        WholeAwaited = true;
        TypingEnded_ms = SDL_GetTicks64();
      }
      return {KeyKind::Code, code};
    }
    // One show for each read is enough: from then on Pump shows again whenever something made the
    // window stale.
    if (!shown) Show();
    shown = true;
    const uint64_t now_ms = SDL_GetTicks64();
    // A moving view types at most once a frame, a still one at each pass. New keys send the loop
    // round again, so events are pumped once more before the first is handed out.
    if (!Pointer || !Pointer->Moving() || now_ms >= LastFrame_ms + Frame_ms) {
      TypeGathered(now_ms);
      if (!Keys.empty()) continue;
    }
    // A notice in the title goes when its time is over, a moving view takes its next
    // frame, a still press becomes a held zoom, and the orbit's strip shows when it is
    // done, even while no event comes.
    std::optional<uint64_t> wake_ms = Window.ExpireNotice();
    // Keeps the earliest of the times asked for, as a wait from now; a time already past gives 0.
    // At 1000, a frame due at 1010 gives 10, and an orbit look at 1016 leaves it at 10.
    const auto wake_at = [&](uint64_t at_ms) {
      const uint64_t in_ms = at_ms > now_ms ? at_ms - now_ms : 0;
      wake_ms = std::min(wake_ms.value_or(in_ms), in_ms);
    };
    if (Pointer && Pointer->Moving()) wake_at(LastFrame_ms + Frame_ms);
    if (Pointer && Pointer->HoldDue_ms()) wake_at(*Pointer->HoldDue_ms());
    if (Orbit && Orbit->Computing()) wake_at(now_ms + Frame_ms);
    // With no event to fill, SDL leaves what arrives in its queue for the next Pump. The wait is
    // at least 1 ms, so a time already due does not spin the loop.
    if (wake_ms)
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<uint64_t>(*wake_ms, 1)));
    else
      SDL_WaitEvent(nullptr);
  }
}

// An event ends SDL's wait early, so the time left is worked out anew at each pass. A negative
// duration counts as 0 but still shows and pumps once.
void DesktopEvents::WaitMilliseconds(int duration_ms) {
  WholeAwaited = false;
  Show();
  const uint64_t end_ms = SDL_GetTicks64() + static_cast<uint64_t>(std::max(duration_ms, 0));
  for (;;) {
    Pump();
    const uint64_t now_ms = SDL_GetTicks64();
    if (now_ms >= end_ms) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(end_ms - now_ms));
  }
}

// LastShown_ms moves only when Show presents the current screen; while Show holds back, later
// calls go on pumping.
void DesktopEvents::WhileDrawing() {
  if (SDL_GetTicks64() - LastShown_ms < Frame_ms) return;
  Pump();
  Show();
}

// The title is set at the first call of a wait only, while every call takes events, so the window
// can still be closed.
void DesktopEvents::Waiting() {
  if (!TitleSaysWaiting) Window.ShowInTitle("waiting for the printer");
  TitleSaysWaiting = true;
  Pump();
}

void DesktopEvents::DoneWaiting() {
  if (TitleSaysWaiting) Window.ShowInTitle("");
  TitleSaysWaiting = false;
}

// ReadKeyCode calls this with Keys empty, so HostTyping speaks for the whole queue. Called with
// user's keys waiting, it would mark those as the host's or clear the flag too early.
void DesktopEvents::TypeGathered(uint64_t now_ms) {
  if (!Pointer) return;
  if (Pointer->Moving()) LastFrame_ms = now_ms;
  const std::vector<uint8_t> typed = Pointer->Type(now_ms);
  Keys.insert(Keys.end(), typed.begin(), typed.end());
  HostTyping = !typed.empty();
}

void DesktopEvents::Show() {
  // Stale is left as it is, so a redraw asked for meanwhile is not lost.
  if (HostTyping) return;
  const uint64_t now_ms = SDL_GetTicks64();
  const std::optional<MarkedBox> box = Pointer ? Pointer->Box() : std::nullopt;
  // With typing ended at 5000, a show at 5249 still gives the last whole picture, and one at 5250
  // the screen as far as it is drawn.
  if (WholeAwaited && now_ms - TypingEnded_ms < ProgressShown_ms) {
    // The window may need its picture again meanwhile: the last whole one.
    if (Stale && LastWhole) Window.Present(*LastWhole, box);
    Stale = false;
    return;
  }
  const std::optional<DiagramWindow> diagram = Pointer ? Pointer->OnView() : std::nullopt;
  Window.Present(Screen.Frame(), box);
  Presented.Presented(Screen.Frame(), diagram);
  if (!LastWhole) LastWhole = std::make_unique<Surface::Pixels>();
  *LastWhole = Screen.Frame();
  Stale = false;
  LastShown_ms = now_ms;
}

// The queue is drained before anything is shown, so a burst of mouse moves costs one redraw, not
// one each.
void DesktopEvents::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Take(event);
  Window.FitOnceFramed();
  if (const std::optional<std::string> values = Pointer ? Pointer->Values() : std::nullopt)
    Window.ShowPointerValues(*values);
  if (Orbit) Orbit->Follow(Pointer ? Pointer->ShownColumn() : std::nullopt);
  Window.ExpireNotice();
  if (Window.TakeStale()) Stale = true;
  if (Stale) Show();
}

void DesktopEvents::Alone(const std::function<void()>& action) {
  if (!action || FileUnderWay) return;
  FileUnderWay = true;
  // Clears the flag however the action ends, also when ProgramEnd is thrown through it.
  const struct Done {
    bool& UnderWay;
    ~Done() { UnderWay = false; }
  } done{FileUnderWay};
  action();
}

void DesktopEvents::Take(const SDL_Event& event) {
  // The orbit has the first say; an event it takes reaches neither the program nor the pointer.
  if (Orbit && Orbit->Take(event)) return;
  switch (event.type) {
    case SDL_QUIT: throw ProgramEnd{0};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw ProgramEnd{0};
      if (Pointer) Pointer->Take(event, SDL_GetTicks64());
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Stale = true;
      break;
    case SDL_TEXTINPUT:
      for (const uint8_t code : MapTextInput(event.text.text)) Keys.push_back(code);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      if (Pointer) {
        Pointer->Take(event, SDL_GetTicks64());
        // Stale is only ever raised here, so a redraw asked for by an earlier event stands.
        Stale = Stale || Pointer->BoxMoved();
      }
      break;
    case SDL_KEYDOWN: {
      // Escape while a box is marked drops the box, and the program never sees it.
      if (event.key.keysym.sym == SDLK_ESCAPE && Pointer && Pointer->Cancel()) {
        Stale = Stale || Pointer->BoxMoved();
        break;
      }
      const KeyAction action = MapKeyPress(Press(event.key.keysym));
      switch (action.Kind) {
        case KeyActionKind::Codes: Keys.insert(Keys.end(), action.Codes.begin(), action.Codes.end()); break;
        // A flag, not a queued code: several breaks before the next read count as one.
        case KeyActionKind::CtrlBreak: BreakPending = true; break;
        case KeyActionKind::ToggleFullScreen: Window.ToggleFullScreen(); break;
        case KeyActionKind::Screenshot:
          if (ScreenshotKey) ScreenshotKey();
          break;
        case KeyActionKind::Picture: Alone(PictureKey); break;
        case KeyActionKind::Movie: Alone(MovieKey); break;
        case KeyActionKind::Orbit:
          if (Orbit) Orbit->Toggle();
          break;
        case KeyActionKind::None: break;
      }
      break;
    }
    default: break;
  }
}
