/*
 * Takes folders from the environment first, accepting only absolute values, so that an empty or
 * relative variable falls through to the next source.
 */
#include "hosts/desktop/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? fs::path(user->pw_dir) : fs::path("/");
}

fs::path ConfigFolder() {
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  return config_home && *config_home == '/' ? fs::path(config_home) : HomeFolder() / ".config";
}

std::string HomeShortened(const fs::path& path) {
  const fs::path home = HomeFolder().lexically_normal();
  const fs::path inside = path.lexically_normal().lexically_relative(home);
  // With "/" as the home every absolute path would be shortened, so none is; a first part of ".."
  // lies outside the home.
  if (home == "/" || inside.empty() || *inside.begin() == "..") return path.string();
  return inside == "." ? "~" : "~/" + inside.string();
}
