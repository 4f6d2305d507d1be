#include "hosts/printer/PrintoutNote.h"

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// A folder's trouble in a user's words; the system's own words for anything rarer.
std::string FolderTrouble(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return "the folder does not exist";
    case EACCES:
    case EPERM:
    case EROFS: return "the folder is not writable";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "the disk is full";
    case EEXIST: return "every name for it is taken";
    default: return std::strerror(error);
  }
}

}  // namespace

bool Delivered(const PrintoutNote& note) {
  return note.What == PrintoutNote::Kind::Saved || note.What == PrintoutNote::Kind::Sent;
}

PrintoutNote SavedAs(std::vector<fs::path> files) { return {PrintoutNote::Kind::Saved, std::move(files)}; }
PrintoutNote SentTo(const fs::path& device) { return {PrintoutNote::Kind::Sent, {device}}; }
PrintoutNote NotSaved(const fs::path& dir, int error) { return {PrintoutNote::Kind::NotSaved, {dir}, error}; }
PrintoutNote NotSent(const fs::path& device, int error) { return {PrintoutNote::Kind::NotSent, {device}, error}; }
PrintoutNote Unanswered(const fs::path& device, int silent_s) {
  return {PrintoutNote::Kind::Unanswered, {device}, 0, silent_s};
}
PrintoutNote Unusable(const fs::path& dir, int error) { return {PrintoutNote::Kind::Unusable, {dir}, error}; }
PrintoutNote ScreenshotAs(const fs::path& file) { return {PrintoutNote::Kind::Screenshot, {file}}; }
PrintoutNote NoScreenshot(const fs::path& dir, int error) { return {PrintoutNote::Kind::NoScreenshot, {dir}, error}; }

std::string NoteText(const PrintoutNote& note) {
  const std::string first = note.Paths.empty() ? std::string() : note.Paths.front().string();
  switch (note.What) {
    case PrintoutNote::Kind::Saved: {
      std::string text = "printout saved as";
      for (size_t i = 0; i < note.Paths.size(); ++i)
        text += (i == 0 ? " " : i + 1 < note.Paths.size() ? ", " : " and ") + note.Paths[i].string();
      return text;
    }
    case PrintoutNote::Kind::Sent: return "printout sent to " + first;
    case PrintoutNote::Kind::NotSaved:
      return "could not save the printout in " + first + ": " + FolderTrouble(note.Error);
    case PrintoutNote::Kind::NotSent:
      return "could not send the printout to " + first + ": " + std::strerror(note.Error);
    case PrintoutNote::Kind::Unusable:
      return "printouts cannot be saved in " + first + ": " + FolderTrouble(note.Error);
    case PrintoutNote::Kind::Screenshot: return "screenshot saved as " + first;
    case PrintoutNote::Kind::NoScreenshot:
      return "could not save the screenshot in " + first + ": " + FolderTrouble(note.Error);
    case PrintoutNote::Kind::Unanswered:
      return "could not send the printout to " + first + ": the printer did not answer for " +
             std::to_string(note.Silent_s) + " s";
  }
  return {};
}
