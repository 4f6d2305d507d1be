/*
 * Reads option lines from a file and lays them under the command line, which wins.
 * ParseWithSettings first parses the command line alone, then uses the counts left in the app to
 * drop the settings it overrides. The remaining ones are parsed again together with the command
 * line, one more setting each round, so that a failure can be pinned to a line of the file.
 */
#include "hosts/desktop/SettingsFile.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string_view>

#include "hosts/desktop/UserFolders.h"
#include "hosts/printer/PrintoutNote.h"

namespace fs = std::filesystem;

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  // A character that is not blank exists here, so the last one is found too: " a b " gives first
  // 1, last 3 and the 3 characters "a b".
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A leading dash is refused because the dashes are added later by ParseWithSettings; capitals and
// underscores are refused too.
bool OptionName(const std::string& name) {
  return !name.empty() && name.front() != '-' && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

std::string Where(const fs::path& file, int line) { return file.string() + ":" + std::to_string(line) + ": "; }

// Options that only tell something, or that make a file and end the start, and the
// movie's values that need one: set in the file, they would end every start from the
// menu.
constexpr std::string_view CommandLineOnly[] = {"help", "version", "picture", "orbit", "movie",
                                                "from", "to",      "seconds", "fps"};

bool OnlyOnCommandLine(const std::string& name) {
  return std::find(std::begin(CommandLineOnly), std::end(CommandLineOnly), name) != std::end(CommandLineOnly);
}

bool GivenOrExcluded(const CLI::Option* option) {
  if (option->count() > 0) return true;
  const auto& excludes = option->get_excludes();
  return std::any_of(excludes.begin(), excludes.end(), [](const CLI::Option* other) { return other->count() > 0; });
}

}  // namespace

fs::path SettingsFilePath() { return ConfigFolder() / "zor" / "zor.conf"; }

std::vector<Setting> ReadSettings(const fs::path& file) {
  std::error_code status;
  // Opening a directory for reading can succeed on Linux and fail only at the first read, so it is
  // caught beforehand. A missing file is no directory and goes on to the open below.
  if (fs::is_directory(file, status)) throw SettingsError(file.string() + ": " + SystemText(EISDIR));
  std::ifstream in(file);
  if (!in) {
    if (errno == ENOENT) return {};
    throw SettingsError(file.string() + ": " + SystemText(errno));
  }
  std::vector<Setting> settings;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string text = Trimmed(line);
    if (text.empty() || text.front() == '#') continue;
    // The first equals sign divides the line, so "a = b=c" gives the value "b=c". A # after the
    // value belongs to it.
    const size_t equals = text.find('=');
    if (equals == std::string::npos) throw SettingsError(Where(file, number) + "not \"option = value\": " + text);
    Setting setting{
        .Option = Trimmed(text.substr(0, equals)), .Value = Trimmed(text.substr(equals + 1)), .Line = number};
    if (!OptionName(setting.Option)) throw SettingsError(Where(file, number) + "not an option name: " + setting.Option);
    if (setting.Value.empty()) throw SettingsError(Where(file, number) + setting.Option + " has no value");
    settings.push_back(std::move(setting));
  }
  if (in.bad()) throw SettingsError(file.string() + ": " + SystemText(EIO));
  return settings;
}

void ParseWithSettings(CLI::App& app, int argc, const char* const* argv, const fs::path& file) {
  // Faults of the command line, and the exceptions CLI11 throws for help or version, leave here
  // before the file is read. With no settings to apply, this parse is the one that stands.
  app.parse(argc, argv);
  std::vector<Setting> applied;
  for (const Setting& setting : ReadSettings(file)) {
    if (OnlyOnCommandLine(setting.Option))
      throw SettingsError(Where(file, setting.Line) + "--" + setting.Option + " is for the command line only");
    const CLI::Option* option = app.get_option_no_throw("--" + setting.Option);
    if (!option) throw SettingsError(Where(file, setting.Line) + "no option --" + setting.Option);
    // The counts must still be those of the command line alone, which is why all settings are
    // sorted out before the first parse below.
    if (!GivenOrExcluded(option)) applied.push_back(setting);
  }
  // The settings up to each one, then the command line: the first setting that makes
  // the parse fail is the line at fault.
  std::vector<std::string> arguments;
  // With settings a and b the rounds parse a, then a and b, each followed by the command line; the
  // last round's values stay.
  for (const Setting& setting : applied) {
    arguments.push_back("--" + setting.Option + "=" + setting.Value);
    std::vector<std::string> reversed(arguments);
    reversed.insert(reversed.end(), argv + 1, argv + argc);
    // CLI11 expects a vector of arguments in reverse order and uses it up, so a new one is made
    // each round.
    std::reverse(reversed.begin(), reversed.end());
    try {
      app.parse(reversed);
    } catch (const CLI::ParseError& error) {
      throw SettingsError(Where(file, setting.Line) + error.what());
    }
  }
}
