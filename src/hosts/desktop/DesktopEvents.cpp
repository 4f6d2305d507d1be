#include "hosts/desktop/DesktopEvents.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "hosts/desktop/DesktopPointer.h"
#include "hosts/desktop/DesktopWindow.h"
#include "hosts/keys/DosKeys.h"
#include "platform/ProgramEnd.h"

namespace {

constexpr uint64_t Frame_ms = 16;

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
  bool shown = false;
  for (;;) {
    Pump();
    if (BreakPending) {
      BreakPending = false;
      return {KeyKind::CtrlBreak, 0};
    }
    if (Keys.empty()) TypeGathered();
    if (!Keys.empty()) {
      const uint8_t code = Keys.front();
      Keys.pop_front();
      if (Keys.empty() && HostTyping) {
        HostTyping = false;
        // The next diagram shows when it is drawn, or after a frame's time of drawing.
        LastShown_ms = SDL_GetTicks64();
      }
      return {KeyKind::Code, code};
    }
    if (!shown) Show();
    shown = true;
    // A notice in the title goes when its time is over, even while no event comes.
    if (const std::optional<uint64_t> notice_ms = Window.ExpireNotice())
      SDL_WaitEventTimeout(nullptr, static_cast<int>(*notice_ms));
    else
      SDL_WaitEvent(nullptr);
  }
}

void DesktopEvents::WaitMilliseconds(int duration_ms) {
  Show();
  const uint64_t end_ms = SDL_GetTicks64() + static_cast<uint64_t>(std::max(duration_ms, 0));
  for (;;) {
    Pump();
    const uint64_t now_ms = SDL_GetTicks64();
    if (now_ms >= end_ms) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(end_ms - now_ms));
  }
}

void DesktopEvents::WhileDrawing() {
  if (SDL_GetTicks64() - LastShown_ms < Frame_ms) return;
  Pump();
  Show();
}

void DesktopEvents::Waiting() {
  if (!TitleSaysWaiting) Window.ShowInTitle("waiting for the printer");
  TitleSaysWaiting = true;
  Pump();
}

void DesktopEvents::DoneWaiting() {
  if (TitleSaysWaiting) Window.ShowInTitle("");
  TitleSaysWaiting = false;
}

void DesktopEvents::TypeGathered() {
  if (!Pointer) return;
  const std::vector<uint8_t> typed = Pointer->Type();
  Keys.insert(Keys.end(), typed.begin(), typed.end());
  HostTyping = !typed.empty();
}

void DesktopEvents::Show() {
  if (HostTyping) return;
  Window.Present(Screen.Frame(), Pointer ? Pointer->Box() : std::nullopt);
  Presented.Presented(Screen.Frame());
  Stale = false;
  LastShown_ms = SDL_GetTicks64();
}

void DesktopEvents::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Take(event);
  Window.FitOnceFramed();
  if (const std::optional<std::string> values = Pointer ? Pointer->Values() : std::nullopt)
    Window.ShowPointerValues(*values);
  Window.ExpireNotice();
  if (Window.TakeStale()) Stale = true;
  if (Stale) Show();
}

void DesktopEvents::Take(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: throw ProgramEnd{0};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw ProgramEnd{0};
      if (Pointer) Pointer->Take(event, SDL_GetTicks64());
      // Shown and focused too: a Wayland compositor may drop the picture given to a
      // window before it has framed and activated it.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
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
        case KeyActionKind::CtrlBreak: BreakPending = true; break;
        case KeyActionKind::ToggleFullScreen: Window.ToggleFullScreen(); break;
        case KeyActionKind::Screenshot:
          if (ScreenshotKey) ScreenshotKey();
          break;
        case KeyActionKind::Picture:
          if (PictureKey && !PictureUnderWay) {
            PictureUnderWay = true;
            const struct Done {
              bool& UnderWay;
              ~Done() { UnderWay = false; }
            } done{PictureUnderWay};
            PictureKey();
          }
          break;
        case KeyActionKind::None: break;
      }
      break;
    }
    default: break;
  }
}
