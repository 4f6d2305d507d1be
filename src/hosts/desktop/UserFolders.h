#pragma once

#include <filesystem>
#include <string>

// The user's own folders, as the desktop host finds them whether it was started from a
// terminal or a menu: the home ($HOME, else the password database's) and the
// configuration folder ($XDG_CONFIG_HOME when absolute, else ~/.config).
std::filesystem::path HomeFolder();
std::filesystem::path ConfigFolder();
// A path under the home with ~ for the home, as a user would write it; any other as it is.
std::string HomeShortened(const std::filesystem::path& path);
