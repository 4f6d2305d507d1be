#pragma once

#include <optional>
#include <string>
#include <vector>

#include "XwdImage.h"

// The icon a window gives the window manager (_NET_WM_ICON), the first one when it
// gives several; nothing when it has none or the display cannot be reached.
struct WindowIconImage {
  RgbImage Colours;
  std::vector<uint8_t> Alpha;  // each pixel's opacity, 0 to 255
};
std::optional<WindowIconImage> WindowIcon(const std::string& display, unsigned long window);

// The smallest size the window asks the window manager to keep (WM_NORMAL_HINTS).
struct WindowSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const WindowSize&) const = default;
};
std::optional<WindowSize> MinimumWindowSize(const std::string& display, unsigned long window);

// How many times a window's title (_NET_WM_NAME) is set from now on, as the X server tells.
class TitleChanges {
 public:
  TitleChanges(const std::string& display, unsigned long window);
  ~TitleChanges();
  TitleChanges(const TitleChanges&) = delete;
  TitleChanges& operator=(const TitleChanges&) = delete;
  // The changes told so far; -1 when the display cannot be reached.
  int Count();

 private:
  void* Connection = nullptr;
  unsigned long Name = 0;
  int Changes = 0;
};
