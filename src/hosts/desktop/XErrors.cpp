#include "hosts/desktop/XErrors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

namespace {

// Xlib calls its handler with no context of the program's: what was told lives here.
std::set<std::pair<int, int>>& Told() {
  static std::set<std::pair<int, int>> told;
  return told;
}

int LogOnce(Display* display, XErrorEvent* error) {
  if (!Told().emplace(error->error_code, error->request_code).second) return 0;
  // Both texts come from Xlib's own tables: nothing here asks the server.
  char what[128] = "", request[128] = "";
  XGetErrorText(display, error->error_code, what, sizeof what);
  const std::string number = std::to_string(error->request_code);
  XGetErrorDatabaseText(display, "XRequest", number.c_str(), "", request, sizeof request);
  std::fprintf(stderr, "zor: the X server refused request %s%s%s%s: %s; going on\n", number.c_str(),
               *request ? " (" : "", request, *request ? ")" : "", what);
  std::fflush(stderr);
  return 0;
}

}  // namespace

void LogXErrorsAndGoOn() { XSetErrorHandler(LogOnce); }

// The wakeup was written to its connection before this round trip is: the server has
// read both when it answers, and done the one before it reads what comes after.
void FinishXRequests(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) XSync(info.info.x11.display, False);
}
