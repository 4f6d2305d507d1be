#include "hosts/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "hosts/desktop/VideoStart.h"
#include "hosts/png/IndexedPng.h"

namespace {

constexpr int LargestDefaultScale = 3;
constexpr const char* Title = "ZOR 1.0";

std::array<uint32_t, 16> ArgbPalette() {
  std::array<uint32_t, 16> argb{};
  for (size_t i = 0; i < argb.size(); ++i) {
    const Rgb& rgb = VgaPalette[i];
    argb[i] = 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | uint32_t{rgb[2]};
  }
  return argb;
}

int FittingScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const int fits = std::min(usable.w / Surface::Width, usable.h / Surface::Height);
  return std::clamp(fits, 1, LargestDefaultScale);
}

}  // namespace

DesktopWindow::~DesktopWindow() {
  if (Texture) SDL_DestroyTexture(Texture);
  if (Renderer) SDL_DestroyRenderer(Renderer);
  if (Window) SDL_DestroyWindow(Window);
  if (VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DetectedAdapter DesktopWindow::Detect() {
  if (!StartVideo(Reason)) return DetectedAdapter::None;
  VideoStarted = true;
  if (Create()) return DetectedAdapter::Vga;
  Reason = SDL_GetError();
  return DetectedAdapter::None;
}

bool DesktopWindow::Create() {
  const int scale = Settings.Scale > 0 ? Settings.Scale : FittingScale();
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (Settings.Mode == WindowMode::FullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  Window = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Surface::Width * scale,
                            Surface::Height * scale, flags);
  if (!Window) return false;
  Renderer = SDL_CreateRenderer(Window, -1, 0);
  if (!Renderer) return false;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Surface::Width,
                              Surface::Height);
  if (!Texture) return false;
  // Whole factors only: the rest of a resized window is a black border.
  return SDL_RenderSetLogicalSize(Renderer, Surface::Width, Surface::Height) == 0 &&
         SDL_RenderSetIntegerScale(Renderer, SDL_TRUE) == 0;
}

bool DesktopWindow::Open() {
  if (!Window) return false;
  SDL_ShowWindow(Window);
  SDL_RaiseWindow(Window);
  IsShown = true;
  return true;
}

void DesktopWindow::Close() {
  if (Window) SDL_HideWindow(Window);
  IsShown = false;
}

void DesktopWindow::Present(const Surface::Pixels& pixels) {
  if (!IsShown) return;
  static const std::array<uint32_t, 16> argb = ArgbPalette();
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(Texture, nullptr, &locked, &pitch) != 0) return;
  for (int y = 0; y < Surface::Height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + static_cast<ptrdiff_t>(y) * pitch);
    for (int x = 0; x < Surface::Width; ++x) row[x] = argb[pixels[y * Surface::Width + x] & 15];
  }
  SDL_UnlockTexture(Texture);
  SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
  SDL_RenderClear(Renderer);
  SDL_RenderCopy(Renderer, Texture, nullptr, nullptr);
  SDL_RenderPresent(Renderer);
}

void DesktopWindow::ToggleFullScreen() {
  if (!Window) return;
  const bool full = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::ShowInTitle(const std::string& note) {
  if (Window) SDL_SetWindowTitle(Window, note.empty() ? Title : (std::string(Title) + " - " + note).c_str());
}
