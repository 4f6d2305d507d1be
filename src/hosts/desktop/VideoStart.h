#pragma once

#include <string>

// Starts SDL's video on a driver that shows windows to someone: SDL's own order, or
// the SDL_VIDEODRIVER the user named. False when none starts; then the reason says
// why, for each driver tried, on one line.
bool StartVideo(std::string& reason);
