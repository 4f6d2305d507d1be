#pragma once

#include <string>

// Asks a window to close the way a window manager does when its close button is
// clicked (WM_DELETE_WINDOW). False when the display cannot be reached.
bool RequestWindowClose(const std::string& display, unsigned long window);
