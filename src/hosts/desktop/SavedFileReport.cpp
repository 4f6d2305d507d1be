/*
 * Turns the outcome of a save into an exit code, an empty list of paths meaning failure, and words
 * the common errors for the user.
 */
#include "hosts/desktop/SavedFileReport.h"

#include <cerrno>
#include <string>

#include "hosts/printer/PrintoutNote.h"

namespace {
std::string SavingTrouble(int error) {
  switch (error) {
    case EEXIST: return "something of that name is there already";
    // ENOTDIR means that a part of the path is not a folder.
    case ENOENT:
    case ENOTDIR: return "the folder does not exist";
    default: return SystemText(error);
  }
}
}  // namespace

int SavedFileReport(const std::filesystem::path& file, const Publication& saved, std::ostream& err, const char* what) {
  if (!saved.Paths.empty()) return 0;
  err << "zor: could not save the " << what << " as " << file.string() << ": " << SavingTrouble(saved.Error) << '\n';
  return 1;
}
