#include "hosts/desktop/VideoStart.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "hosts/desktop/XErrors.h"

namespace {

// Drivers that draw into memory only: no one would see the window.
bool Unseen(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// libwayland looks for the compositor's socket in XDG_RUNTIME_DIR unless it is told
// where it is, and complains on standard error when it cannot look.
bool WaylandCanLook() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return std::getenv("XDG_RUNTIME_DIR") || std::getenv("WAYLAND_SOCKET") || (name && name[0] == '/');
}

std::vector<std::string> Candidates() {
  if (const char* chosen = std::getenv("SDL_VIDEODRIVER")) return {chosen};
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (!Unseen(SDL_GetVideoDriver(i))) drivers.emplace_back(SDL_GetVideoDriver(i));
  return drivers;
}

}  // namespace

bool StartVideo(std::string& reason) {
  reason.clear();
  const auto refuse = [&reason](const std::string& why) { reason += (reason.empty() ? "" : "; ") + why; };
  for (const std::string& driver : Candidates()) {
    if (Unseen(driver)) {
      refuse(driver + " shows no window");
    } else if (driver == "wayland" && !WaylandCanLook()) {
      refuse("wayland not available (XDG_RUNTIME_DIR is not set)");
    } else {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
      // Before SDL starts, so that SDL's own handler hands errors on to it, also as SDL ends.
      if (driver == "x11") LogXErrorsAndGoOn();
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // The drivers tried before it do not matter once one works.
        reason.clear();
        return true;
      }
      refuse(SDL_GetError());
    }
  }
  return false;
}
