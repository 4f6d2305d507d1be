#pragma once

#include <string_view>

class Surface;

// Text in the screen's 8 x 8 font at (x, y), in the current colour, with λ (UTF-8), a
// letter the font has no code for, drawn in the font's style.
void DrawPanelText(Surface& panel, int x, int y, std::string_view text);
// Its width in pixels.
int PanelTextWidth(std::string_view text);
