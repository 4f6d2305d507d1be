#pragma once

#include <filesystem>

// The folder the desktop's printouts and screenshots go to when none is named: ZOR in
// the user's pictures folder, which the XDG user-dirs configuration names
// (XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs, ~/.config by default), else
// ~/Pictures. The same whether the program was started from a terminal or a menu.
std::filesystem::path DefaultPrintFolder();
