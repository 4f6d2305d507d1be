#pragma once

#include <cstdint>
#include <span>

// The 64-pixel icon of the installed program (data/icons), built into the program
// for its window; the build writes its bytes.
extern const std::span<const uint8_t> WindowIconPng;

struct SDL_Window;

// Gives the window that icon, where the window system takes one.
void SetWindowIcon(SDL_Window* window);
