/*
 * Turns the built-in palette PNG into 32-bit pixels for SDL; if decoding or making the surface
 * fails, the window is left as it was.
 */
#include "hosts/desktop/WindowIcon.h"

#include <SDL.h>

#include <optional>
#include <vector>

#include "hosts/desktop/ArgbScreen.h"
#include "hosts/png/IndexedPng.h"

void SetWindowIcon(SDL_Window* window) {
  const std::optional<IndexedImage> icon = ReadIndexedPng(WindowIconPng);
  if (!icon) return;
  std::vector<uint32_t> argb;
  // The icon's background is transparent, so that it is no block on a dark panel.
  for (const uint8_t index : icon->Pixels)
    argb.push_back((Argb(icon->Palette.at(index)) & 0xffffffu) |
                   (index < icon->Alpha.size() ? uint32_t{icon->Alpha[index]} << 24 : 0xff000000u));
  // The surface uses argb's memory without copying it, so the vector has to outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon->Width, icon->Height, 32, icon->Width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}
