#pragma once

#include <string>

#include "platform/Surface.h"

// In full screen no title bar is seen, so the host draws the notice itself over the
// bottom rows of the picture it shows, in the screen's 8 x 8 font: white on blue,
// wrapped at spaces, in at most NoticeBarMaxLines lines. Only the copy that is shown is drawn
// on, never the program's own screen.
constexpr int NoticeBarMaxLines = 4;
void DrawNoticeBar(Surface::Pixels& picture, const std::string& text);
