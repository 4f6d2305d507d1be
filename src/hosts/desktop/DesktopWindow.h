#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "hosts/desktop/PointerBox.h"
#include "platform/Display.h"
#include "platform/Surface.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

enum class WindowMode { Windowed, FullScreen };

struct WindowSettings {
  int Scale = 0;  // a whole factor; 0 picks the largest that fits the display, at most 3
  WindowMode Mode = WindowMode::Windowed;
};

// The graphics adapter of the desktop: a window that shows the 640 x 480 screen
// scaled by a whole factor, nearest-neighbour, letterboxed when resized; scaled down
// to fit a window smaller than the screen. In full screen, where filling the display
// shows the screen more than a quarter larger than the largest whole factor, it fills
// the display in 4:3: enlarged by the next whole factor, then reduced smoothly.
class DesktopWindow final : public Display {
 public:
  explicit DesktopWindow(WindowSettings settings) : Settings(settings) {}
  ~DesktopWindow() override;
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool DriverAvailable() override { return true; }
  // VGA once the window exists (still hidden); no adapter when there is no display.
  DetectedAdapter Detect() override;
  bool Open() override;
  void Close() override;

  // Why no adapter was found, in the window system's words; empty otherwise.
  const std::string& Unavailable() const { return Reason; }
  bool Shown() const { return IsShown; }
  // The window system's window, once Detect has made it.
  SDL_Window* Handle() const { return Window; }
  // What the host does once the window has shown its first picture.
  void SetFirstShown(std::function<void()> first_shown) { FirstShown = std::move(first_shown); }
  // Shows the screen, and over it the notice in full screen and the box being marked, if any.
  void Present(const Surface::Pixels& pixels, const std::optional<MarkedBox>& box);
  void ToggleFullScreen();
  // Places the first window again once the window manager has framed it.
  void FitOnceFramed();
  // The title, followed by a note while there is one.
  void ShowInTitle(const std::string& note);
  // The k and y under the pointer after the name, while no note or notice is shown.
  void ShowPointerValues(const std::string& values);
  // Shows a line after the program's name in the window's title for a few seconds,
  // from now on or from when the window is made; one that comes while another shows
  // waits for it, so that each is shown for its whole time.
  void ShowNotice(const std::string& text);
  // Shows the next notice, or gives the title back its plain name, once the notice's
  // time is over. How long the notice still shows, or nothing when none does.
  std::optional<uint64_t> ExpireNotice();
  // Whether what the window shows has changed without the screen changing (a notice
  // drawn in full screen came or went); asking clears it.
  bool TakeStale() { return std::exchange(Stale, false); }

 private:
  bool Create();
  void Retitle();
  const std::string& TitleNote() const;
  int FitScale();
  SDL_Texture* EnlargedCopy(const void* screen, int pitch, int factor);
  bool FullScreen() const;
  const Surface::Pixels& Shown(const Surface::Pixels& screen);

  WindowSettings Settings;
  bool VideoStarted = false;
  bool IsShown = false;
  bool EverShown = false;
  std::function<void()> FirstShown;
  uint64_t FrameAwaited_ms = 0;  // until when the first window's frame is waited for; 0: no longer
  std::string Reason;
  std::string Lasting;  // shown while there is no notice
  std::string Notice;
  std::deque<std::string> NextNotices;
  std::string PointerValues;
  uint64_t NoticeEnd_ms = 0;
  bool NoticeDrawn = false;  // over the screen, in full screen
  bool Stale = false;
  std::unique_ptr<Surface::Pixels> Decorated;  // the screen with what the host draws over it
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  SDL_Texture* Enlarged = nullptr;  // the screen enlarged by a whole factor, to be reduced smoothly
  int EnlargedFactor = 0;
};
