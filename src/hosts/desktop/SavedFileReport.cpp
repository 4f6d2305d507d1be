#include "hosts/desktop/SavedFileReport.h"

#include <cerrno>
#include <cstring>

int SavedFileReport(const std::filesystem::path& file, const Publication& saved, std::ostream& err) {
  if (!saved.Paths.empty()) return 0;
  err << "zor: could not save the picture as " << file.string() << ": "
      << (saved.Error == EEXIST ? "something of that name is there already" : std::strerror(saved.Error)) << '\n';
  return 1;
}
