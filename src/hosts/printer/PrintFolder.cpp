#include "hosts/printer/PrintFolder.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

int FolderProblem(const fs::path& dir) {
  // The folder itself, or the nearest of its parents that is there and would hold it.
  fs::path existing = dir;
  std::error_code error;
  while (!fs::exists(fs::symlink_status(existing, error)) && existing.has_relative_path())
    existing = existing.parent_path();
  if (!fs::is_directory(existing, error)) return ENOTDIR;
  return access(existing.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

int MakeFolder(const fs::path& dir) {
  std::error_code error;
  if (fs::is_directory(dir, error)) return 0;
  fs::create_directories(dir, error);
  if (!error) return 0;
  // A file where a folder should be reads as a path that is not one.
  return error == std::errc::file_exists ? ENOTDIR : error.value();
}
