#pragma once

#include <cstdint>

#include "platform/Surface.h"

class DesktopWindow;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

// The second window, titled "ZOR 1.0 - orbit": a 640 x 480 picture the host draws (the
// orbit behind a column), shown or hidden by the user, never by the program. It is made
// when first shown, at the main window's whole scale, and placed beside the main window
// where the display has room. Closing it hides it. Keys typed in it are the main
// window's: the events' queue is one.
class OrbitWindow {
 public:
  explicit OrbitWindow(const DesktopWindow& main) : Main(main) {}
  ~OrbitWindow();
  OrbitWindow(const OrbitWindow&) = delete;
  OrbitWindow& operator=(const OrbitWindow&) = delete;

  // Shows the window (placed again beside the main one), or hides it.
  void Toggle();
  bool Shown() const { return IsShown; }
  // Takes the events of this window's own: closing hides it, the mouse over it does
  // nothing. Whether the event was one of them.
  bool Take(const SDL_Event& event);
  // Whether the window needs its picture again (it was shown or uncovered); asking clears it.
  bool TakeStale();
  void Present(const Surface::Pixels& picture);

 private:
  bool Create();
  void Place();

  const DesktopWindow& Main;
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  uint32_t Id = 0;
  bool IsShown = false;
  bool Stale = false;
};
