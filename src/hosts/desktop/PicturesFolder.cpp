#include "hosts/desktop/PicturesFolder.h"

#include <fstream>
#include <optional>
#include <string>

#include "hosts/desktop/UserFolders.h"

namespace fs = std::filesystem;

namespace {

// A line XDG_PICTURES_DIR="$HOME/Pictures" or ="/absolute/path", as xdg-user-dirs
// writes it; nothing for any other form, which the format does not allow.
std::optional<fs::path> PicturesIn(const fs::path& config, const fs::path& home) {
  std::ifstream dirs(config);
  const std::string key = "XDG_PICTURES_DIR=\"";
  std::optional<fs::path> found;
  for (std::string line; std::getline(dirs, line);) {
    if (!line.starts_with(key) || !line.ends_with('"') || line.size() < key.size() + 1) continue;
    const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.find('\\') != std::string::npos) continue;
    if (value == "$HOME" || value.starts_with("$HOME/"))
      found = home / fs::path(value.substr(5)).relative_path();
    else if (value.starts_with('/'))
      found = fs::path(value);
  }
  return found;
}

}  // namespace

fs::path DefaultPrintFolder() {
  const fs::path home = HomeFolder();
  const fs::path config = ConfigFolder();
  // A pictures folder that is the home folder itself is what xdg-user-dirs writes for "none".
  const std::optional<fs::path> pictures = PicturesIn(config / "user-dirs.dirs", home);
  const auto folder_of = [](const fs::path& path) { return (path / "").lexically_normal(); };
  const fs::path folder = pictures && folder_of(*pictures) != folder_of(home) ? *pictures : home / "Pictures";
  return (folder / "ZOR").lexically_normal();
}
