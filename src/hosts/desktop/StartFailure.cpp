/*
 * Tells of a failed start on the stream first, then in a box, and finally shuts SDL down.
 */
#include "hosts/desktop/StartFailure.h"

#include <SDL.h>

void TellStartFailure(const std::string& message, std::ostream& err) {
  err << message << std::flush;
  std::string shown = message;
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ZOR 1.0", shown.c_str(), nullptr);
  SDL_Quit();
}
