#pragma once

#include <string>

// The text as UTF-8, each ill-formed part (a folder name in another encoding) replaced
// by U+FFFD as Unicode recommends: the window system's titles and the desktop's
// notifications take UTF-8 only.
std::string ValidUtf8(const std::string& text);
