#include "hosts/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>

#include "hosts/desktop/ArgbScreen.h"
#include "hosts/desktop/NoticeBar.h"
#include "hosts/desktop/ScreenFill.h"
#include "hosts/desktop/ValidUtf8.h"
#include "hosts/desktop/VideoStart.h"
#include "hosts/desktop/WindowIcon.h"
#include "hosts/desktop/XErrors.h"

namespace {

constexpr int LargestDefaultScale = 3;
constexpr int MinimumHeight = Surface::Height / 2;  // the smallest window: 320 x 240
constexpr const char* Title = "ZOR 1.0";
constexpr uint64_t NoticeShown_ms = 5000;
constexpr uint64_t FrameWait_ms = 2000;  // a window manager that frames windows has done so by then
// The room a window frame and a desktop panel take, in the window system's units, where
// the window system tells neither: a title bar and a panel, each less than 48 high.
constexpr int UnknownFrameWidth = 32;
constexpr int UnknownFrameHeight = 96;

// The program's name, and after it what the host has to say.
std::string WindowTitle(const std::string& note) { return note.empty() ? Title : std::string(Title) + " - " + note; }

// The first window's size in the window system's units. The scale counts drawable
// (device) pixels, so that on an output the compositor doubles each screen pixel is a
// whole number of the output's own pixels, never a blurred enlargement. Unless a scale
// is asked for, the window fits the usable area of its display, frame included: the
// largest whole scale that fits, at most 3, else the largest 4:3 window that fits.
SDL_Point FirstWindowSize(SDL_Window* window, SDL_Renderer* renderer, int asked_scale) {
  int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
  SDL_GetWindowSize(window, &points_w, &points_h);
  if (SDL_GetRendererOutputSize(renderer, &pixels_w, &pixels_h) != 0 || points_w <= 0 || pixels_w <= 0) {
    pixels_w = points_w;
  }
  const double pixels_per_point = points_w > 0 ? static_cast<double>(pixels_w) / points_w : 1.0;
  const auto points = [pixels_per_point](int pixels) { return static_cast<int>(pixels / pixels_per_point); };
  if (asked_scale > 0) return {points(Surface::Width * asked_scale), points(Surface::Height * asked_scale)};
  SDL_Rect usable{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0)
    return {points(Surface::Width), points(Surface::Height)};
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
    usable.w -= left + right;
    usable.h -= top + bottom;
  } else {
    // A window system that tells neither the frame nor the desktop's panels (Wayland)
    // gives the whole output: room is left for a title bar and a panel.
    usable.w -= UnknownFrameWidth;
    usable.h -= UnknownFrameHeight;
  }
  const int usable_w = static_cast<int>(usable.w * pixels_per_point);
  const int usable_h = static_cast<int>(usable.h * pixels_per_point);
  const int fits = std::min({usable_w / Surface::Width, usable_h / Surface::Height, LargestDefaultScale});
  if (fits >= 1) return {points(Surface::Width * fits), points(Surface::Height * fits)};
  // Exactly 4:3, so that no column or row of the window is left out of the screen.
  constexpr int Side = std::gcd(Surface::Width, Surface::Height);
  constexpr int AcrossSteps = Surface::Width / Side, DownSteps = Surface::Height / Side;
  const int step = std::max(std::min(usable_w / AcrossSteps, usable_h / DownSteps), MinimumHeight / DownSteps);
  return {points(step * AcrossSteps), points(step * DownSteps)};
}

// The window at its first size, placed in the middle of its display's usable area with
// its frame. Until the window is shown the frame's size may not be known: then it is
// placed again once it is.
void PlaceFirstWindow(SDL_Window* window, SDL_Renderer* renderer, int asked_scale) {
  const SDL_Point size = FirstWindowSize(window, renderer, asked_scale);
  SDL_SetWindowSize(window, size.x, size.y);
  SDL_Rect usable{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) {
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  // The window's own position is that of its inside, within the frame.
  const int x = usable.x + std::max(0, (usable.w - size.x - left - right) / 2) + left;
  const int y = usable.y + std::max(0, (usable.h - size.y - top - bottom) / 2) + top;
  SDL_SetWindowPosition(window, x, y);
}

}  // namespace

DesktopWindow::~DesktopWindow() {
  if (Enlarged) SDL_DestroyTexture(Enlarged);
  if (Texture) SDL_DestroyTexture(Texture);
  if (Renderer) SDL_DestroyRenderer(Renderer);
  if (Window) {
    FinishXRequests(Window);
    SDL_DestroyWindow(Window);
  }
  if (VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DetectedAdapter DesktopWindow::Detect() {
  if (!StartVideo(Reason)) return DetectedAdapter::None;
  VideoStarted = true;
  if (Create()) return DetectedAdapter::Vga;
  Reason = SDL_GetError();
  return DetectedAdapter::None;
}

// The window is made at the screen's size first: only then does it know how many
// drawable pixels its display gives each of the window system's units. It is sized
// before full screen is asked for, so that it has that size when full screen ends.
bool DesktopWindow::Create() {
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  Window =
      SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Surface::Width, Surface::Height, flags);
  if (!Window) return false;
  SetWindowIcon(Window);
  NoticeEnd_ms = SDL_GetTicks64() + NoticeShown_ms;
  Retitle();
  Renderer = SDL_CreateRenderer(Window, -1, 0);
  if (!Renderer) return false;
  PlaceFirstWindow(Window, Renderer, Settings.Scale);
  if (Settings.Mode == WindowMode::FullScreen) SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Surface::Width,
                              Surface::Height);
  if (!Texture) return false;
  SDL_SetWindowMinimumSize(Window, Surface::Width / 2, MinimumHeight);
  return SDL_RenderSetLogicalSize(Renderer, Surface::Width, Surface::Height) == 0;
}

// Whole factors where the screen fits, so that every pixel stays the same size and the
// rest of the window is a black border; a smaller window shows the screen scaled down
// to fit, in its 4:3 shape. A full screen that filling shows much larger is filled, in
// 4:3: the factor to enlarge by first, or 0 for whole factors.
int DesktopWindow::FitScale() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(Renderer, &width, &height) != 0) return 0;
  const int whole = std::min(width / Surface::Width, height / Surface::Height);
  const int enlarge = FullScreen() && FillsDisplay(width, height) ? whole + 1 : 0;
  SDL_RenderSetIntegerScale(Renderer, whole >= 1 && enlarge == 0 ? SDL_TRUE : SDL_FALSE);
  return enlarge;
}

// The screen as the window shows it, enlarged by a whole factor with nearest pixels;
// the renderer then reduces it to the window's size with linear filtering.
SDL_Texture* DesktopWindow::EnlargedCopy(const void* screen, int pitch, int factor) {
  if (factor != EnlargedFactor && Enlarged) {
    SDL_DestroyTexture(Enlarged);
    Enlarged = nullptr;
  }
  if (!Enlarged) {
    Enlarged = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 Surface::Width * factor, Surface::Height * factor);
    if (!Enlarged) return nullptr;
    SDL_SetTextureScaleMode(Enlarged, SDL_ScaleModeLinear);
    EnlargedFactor = factor;
  }
  void* locked = nullptr;
  int enlarged_pitch = 0;
  if (SDL_LockTexture(Enlarged, nullptr, &locked, &enlarged_pitch) != 0) return nullptr;
  for (int y = 0; y < Surface::Height * factor; ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(screen) +
                                                         static_cast<ptrdiff_t>(y / factor) * pitch);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + static_cast<ptrdiff_t>(y) * enlarged_pitch);
    for (int x = 0; x < Surface::Width * factor; ++x) row[x] = from[x / factor];
  }
  SDL_UnlockTexture(Enlarged);
  return Enlarged;
}

bool DesktopWindow::Open() {
  if (!Window) return false;
  SDL_ShowWindow(Window);
  if (!EverShown && !FullScreen()) {
    FrameAwaited_ms = SDL_GetTicks64() + FrameWait_ms;
    FitOnceFramed();
  }
  EverShown = true;
  SDL_RaiseWindow(Window);
  IsShown = true;
  return true;
}

// The window manager tells the frame's size once it has framed the window, which may
// be after the window is shown: the first window is placed again then, once.
void DesktopWindow::FitOnceFramed() {
  if (FrameAwaited_ms == 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  const bool framed =
      SDL_GetWindowBordersSize(Window, &top, &left, &bottom, &right) == 0 && (top | left | bottom | right) != 0;
  if (framed && !FullScreen()) PlaceFirstWindow(Window, Renderer, Settings.Scale);
  if (framed || SDL_GetTicks64() >= FrameAwaited_ms) FrameAwaited_ms = 0;
}

void DesktopWindow::Close() {
  if (Window) SDL_HideWindow(Window);
  IsShown = false;
}

// What the window shows: the screen, and over it what the host draws itself.
const Surface::Pixels& DesktopWindow::Shown(const Surface::Pixels& screen) {
  NoticeDrawn = !Notice.empty() && FullScreen();
  if (!NoticeDrawn) return screen;
  if (!Decorated) Decorated = std::make_unique<Surface::Pixels>();
  *Decorated = screen;
  DrawNoticeBar(*Decorated, Notice);
  return *Decorated;
}

bool DesktopWindow::FullScreen() const {
  return Window && (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::Present(const Surface::Pixels& screen, const std::optional<MarkedBox>& box) {
  if (!IsShown) return;
  const Surface::Pixels& pixels = Shown(screen);
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(Texture, nullptr, &locked, &pitch) != 0) return;
  PutArgbScreen(pixels, locked, pitch);
  if (box) DrawPointerBox(locked, pitch, *box);
  const int enlarge = FitScale();
  SDL_Texture* shown = enlarge > 0 ? EnlargedCopy(locked, pitch, enlarge) : nullptr;
  SDL_UnlockTexture(Texture);
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
  SDL_RenderClear(Renderer);
  SDL_RenderCopy(Renderer, shown ? shown : Texture, nullptr, nullptr);
  SDL_RenderPresent(Renderer);
  // After the first picture: under Wayland, what the host does in between (opening a
  // sound device) could leave the new window without its first picture and its frame.
  if (FirstShown) std::exchange(FirstShown, nullptr)();
}

void DesktopWindow::ToggleFullScreen() {
  if (!Window) return;
  SDL_SetWindowFullscreen(Window, FullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Stale = true;
}

void DesktopWindow::ShowInTitle(const std::string& note) {
  Lasting = note;
  Retitle();
}

void DesktopWindow::ShowNotice(const std::string& text) {
  // The same notice again (a printer found not ready at each look) is already told.
  if (text == Notice) return;
  if (!Notice.empty()) {
    if (NextNotices.empty() || NextNotices.back() != text) NextNotices.push_back(text);
    return;
  }
  // The queue's next notice is shown even when the same text waits again behind it.
  Notice = text;
  NoticeEnd_ms = SDL_GetTicks64() + NoticeShown_ms;
  Retitle();
  Stale = Stale || FullScreen();
}

void DesktopWindow::ShowPointerValues(const std::string& values) {
  if (values == PointerValues) return;
  PointerValues = values;
  Retitle();
}

// A notice shows over the lasting note, which comes back when the notice goes; the
// values under the pointer show only while neither does.
const std::string& DesktopWindow::TitleNote() const {
  if (!Notice.empty()) return Notice;
  return Lasting.empty() ? PointerValues : Lasting;
}

void DesktopWindow::Retitle() {
  if (Window) SDL_SetWindowTitle(Window, ValidUtf8(WindowTitle(TitleNote())).c_str());
}

std::optional<uint64_t> DesktopWindow::ExpireNotice() {
  if (Notice.empty()) return std::nullopt;
  const uint64_t now_ms = SDL_GetTicks64();
  if (now_ms < NoticeEnd_ms) return NoticeEnd_ms - now_ms;
  Notice.clear();
  // The screen comes back whole where the notice was drawn over it.
  Stale = Stale || NoticeDrawn;
  if (!NextNotices.empty()) {
    const std::string next = std::move(NextNotices.front());
    NextNotices.pop_front();
    ShowNotice(next);
    return NoticeShown_ms;
  }
  Retitle();
  return std::nullopt;
}
