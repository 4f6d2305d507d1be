#pragma once

#include <string_view>

struct Zor;

// Writes a text line at PanelCursor and moves PanelCursor 20 pixels down.
void WritePanelLine(Zor& zor, std::string_view text);
