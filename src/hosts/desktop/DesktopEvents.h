#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "hosts/desktop/PresentedLog.h"
#include "hosts/printer/DeviceWait.h"
#include "platform/Keyboard.h"
#include "platform/Surface.h"

class DesktopOrbit;
class DesktopPointer;
class ExploringStart;
class DesktopWindow;
union SDL_Event;

// The one place that takes the window system's events, on the program's own thread:
// whenever the program waits for a key or for time, and now and then while it draws.
// Keys are queued in the order typed; closing the window ends the program with 0.
// Nothing is presented while keys the host typed for a gesture are queued, so the
// screens the program draws on its way from one diagram to the next never show; and
// the diagram on view stays until the one typed for a gesture is whole, unless that
// one takes long. While the view moves (a glide, a held zoom), the host types the
// window for the time reached at each display frame.
// A printer that keeps the program waiting is waited for in the same way, and the
// title says so meanwhile.
class DesktopEvents final : public KeyReader, public DeviceWait {
 public:
  DesktopEvents(DesktopWindow& window, const Surface& screen) : Window(window), Screen(screen) {}

  KeyEvent ReadKeyCode() override;
  void WaitMilliseconds(int duration_ms);
  // For the surface's drawing hook: cheap unless a frame's time has passed.
  void WhileDrawing();
  void Waiting() override;
  void DoneWaiting() override;
  // What the screenshot key does; the program never sees that key.
  void SetScreenshotKey(std::function<void()> action) { ScreenshotKey = std::move(action); }
  // And the picture key's (Shift+F12) and the movie key's (Ctrl+F12): events taken while
  // either works start neither again.
  void SetPictureKey(std::function<void()> action) { PictureKey = std::move(action); }
  void SetMovieKey(std::function<void()> action) { MovieKey = std::move(action); }
  // What is told which keys the user typed and which the host typed for gestures.
  void SetExploring(ExploringStart& start) { Exploring = &start; }
  // Where the mouse goes; without one the mouse does nothing.
  void SetPointer(DesktopPointer& pointer) { Pointer = &pointer; }
  // The orbit's window, which the orbit key shows and hides; without one that key does nothing.
  void SetOrbit(DesktopOrbit& orbit) { Orbit = &orbit; }

 private:
  void Show();
  void Pump();
  void Take(const SDL_Event& event);
  void TypeGathered(uint64_t now_ms);
  void Alone(const std::function<void()>& action);

  DesktopWindow& Window;
  const Surface& Screen;
  std::deque<uint8_t> Keys;
  bool BreakPending = false;
  bool Stale = false;       // the window needs the screen again
  bool HostTyping = false;  // keys typed for a gesture are queued
  bool TitleSaysWaiting = false;
  uint64_t LastShown_ms = 0;
  bool WholeAwaited = false;  // the diagram typed for a gesture is being drawn
  uint64_t TypingEnded_ms = 0;
  uint64_t LastFrame_ms = 0;                   // when the moving view's last frame was typed
  std::unique_ptr<Surface::Pixels> LastWhole;  // the last screen presented whole
  std::function<void()> ScreenshotKey;
  std::function<void()> PictureKey;
  std::function<void()> MovieKey;
  bool FileUnderWay = false;  // a picture or a movie is being made
  ExploringStart* Exploring = nullptr;
  DesktopPointer* Pointer = nullptr;
  DesktopOrbit* Orbit = nullptr;
  PresentedLog Presented;
};
