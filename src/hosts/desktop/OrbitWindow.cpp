#include "hosts/desktop/OrbitWindow.h"

#include <SDL.h>

#include <algorithm>

#include "hosts/desktop/ArgbScreen.h"
#include "hosts/desktop/DesktopWindow.h"
#include "hosts/desktop/WindowIcon.h"

namespace {
constexpr const char* Title = "ZOR 1.0 - orbit";

struct Frame {
  int Top = 0, Left = 0, Bottom = 0, Right = 0;
};

Frame FrameOf(SDL_Window* window) {
  Frame frame;
  if (SDL_GetWindowBordersSize(window, &frame.Top, &frame.Left, &frame.Bottom, &frame.Right) != 0) frame = {};
  return frame;
}

// The window's event, or 0 for one of no window (keys carry theirs too, but are the program's).
uint32_t WindowOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    default: return 0;
  }
}
}  // namespace

OrbitWindow::~OrbitWindow() {
  if (Texture) SDL_DestroyTexture(Texture);
  if (Renderer) SDL_DestroyRenderer(Renderer);
  if (Window) SDL_DestroyWindow(Window);
}

bool OrbitWindow::Create() {
  Window = SDL_CreateWindow(Title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Surface::Width, Surface::Height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!Window) return false;
  SetWindowIcon(Window);
  Id = SDL_GetWindowID(Window);
  Renderer = SDL_CreateRenderer(Window, -1, 0);
  if (!Renderer) return false;
  Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Surface::Width,
                              Surface::Height);
  if (!Texture) return false;
  SDL_SetWindowMinimumSize(Window, Surface::Width / 2, Surface::Height / 2);
  return SDL_RenderSetLogicalSize(Renderer, Surface::Width, Surface::Height) == 0;
}

// At the main window's whole scale (its screen's pixel size), to its right or else to
// its left where there is room on the main window's display; where there is none, on
// the side with more room, as far from the main window as keeps it on the display.
void OrbitWindow::Place() {
  SDL_Window* main = Main.Handle();
  int main_w = 0, main_h = 0, main_x = 0, main_y = 0;
  SDL_GetWindowSize(main, &main_w, &main_h);
  SDL_GetWindowPosition(main, &main_x, &main_y);
  const int scale = std::max(1, std::min(main_w / Surface::Width, main_h / Surface::Height));
  const int width = Surface::Width * scale, height = Surface::Height * scale;
  SDL_SetWindowSize(Window, width, height);
  SDL_Rect usable{};
  const int display = SDL_GetWindowDisplayIndex(main);
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return;
  // Its own frame is taken to be the main window's until the window manager has framed it.
  const Frame frame = FrameOf(main);
  const bool full_screen = (SDL_GetWindowFlags(main) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  const int main_left = full_screen ? usable.x : main_x - frame.Left;
  const int main_right = full_screen ? usable.x + usable.w : main_x + main_w + frame.Right;
  const int lowest_x = usable.x + frame.Left;
  const int highest_x = std::max(lowest_x, usable.x + usable.w - frame.Right - width);
  const int right_x = main_right + frame.Left, left_x = main_left - frame.Right - width;
  int x = right_x;
  if (right_x > highest_x)
    x = left_x >= lowest_x || main_left - usable.x > usable.x + usable.w - main_right ? left_x : right_x;
  const int lowest_y = usable.y + frame.Top;
  const int y = std::clamp(full_screen ? lowest_y : main_y, lowest_y,
                           std::max(lowest_y, usable.y + usable.h - frame.Bottom - height));
  SDL_SetWindowPosition(Window, std::clamp(x, lowest_x, highest_x), y);
}

void OrbitWindow::Toggle() {
  if (IsShown) {
    // The keys go back to the main window, rather than to no window at all.
    const bool focused = (SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    SDL_HideWindow(Window);
    if (focused) {
      SDL_RaiseWindow(Main.Handle());
      // Without a window manager to ask, raising gives no focus.
      SDL_SetWindowInputFocus(Main.Handle());
    }
    IsShown = false;
    return;
  }
  if (!Main.Handle() || (!Window && !Create())) return;
  Place();
  SDL_ShowWindow(Window);
  IsShown = true;
  Stale = true;
}

bool OrbitWindow::Take(const SDL_Event& event) {
  if (!Window || WindowOf(event) != Id) return false;
  if (event.type != SDL_WINDOWEVENT) return true;
  if (event.window.event == SDL_WINDOWEVENT_CLOSE && IsShown) Toggle();
  if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
      event.window.event == SDL_WINDOWEVENT_SHOWN)
    Stale = true;
  return true;
}

bool OrbitWindow::TakeStale() {
  const bool stale = Stale;
  Stale = false;
  return stale && IsShown;
}

void OrbitWindow::Present(const Surface::Pixels& picture) {
  if (!IsShown) return;
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(Texture, nullptr, &locked, &pitch) != 0) return;
  PutArgbScreen(picture, locked, pitch);
  SDL_UnlockTexture(Texture);
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(Renderer, &width, &height) == 0)
    SDL_RenderSetIntegerScale(Renderer, width >= Surface::Width && height >= Surface::Height ? SDL_TRUE : SDL_FALSE);
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
  SDL_RenderClear(Renderer);
  SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
  SDL_RenderPresent(Renderer);
}
