#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
}

// The desktop's settings that last: $XDG_CONFIG_HOME/zor/zor.conf (~/.config/zor/zor.conf),
// one `option = value` a line for any of the program's long options that take a value
// or are flags (`fullscreen = yes`), blank lines and lines starting with # left out.
// A missing file holds no settings.
std::filesystem::path SettingsFilePath();

struct Setting {
  std::string Option;  // without the dashes
  std::string Value;
  int Line = 0;
};

// A settings file that cannot be read or has a bad line: "FILE:LINE: why" (or "FILE: why").
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The settings in the file, in order; throws SettingsError.
std::vector<Setting> ReadSettings(const std::filesystem::path& file);

// Parses the command line over the file's settings: an option given on the command line
// (or one that excludes it) overrides the file's. The command line's faults throw
// CLI::ParseError as its parse does; the file's throw SettingsError naming the line.
void ParseWithSettings(CLI::App& app, int argc, const char* const* argv, const std::filesystem::path& file);
