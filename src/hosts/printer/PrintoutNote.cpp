/*
 * Turns the outcome of a printout, screenshot, picture or movie into a PrintoutNote, and a note
 * into one line of English. The small makers fill in just the fields their kind uses, and NoteText
 * switches on the kind to read those fields back, so the two have to change together. Errors stay
 * errno numbers until NoteText words them: kinds about a folder go through FolderTrouble, NotSent
 * through SystemText.
 */
#include "hosts/printer/PrintoutNote.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// A folder's trouble in a user's words; the system's own words for anything rarer.
std::string FolderTrouble(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return "the folder cannot be created";
    case EACCES:
    case EPERM:
    case EROFS: return "the folder is not writable";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "the disk is full";
    // PublishTogether gives EEXIST once the base name and its -1 to -99 variants are all taken.
    case EEXIST: return "every name for it is taken";
    default: return SystemText(error);
  }
}

}  // namespace

// Screenshots, pictures and movies answer false even when they were saved, as do all the failures;
// a new kind counts as undelivered until it is named here.
bool Delivered(const PrintoutNote& note) {
  return note.What == PrintoutNote::Kind::Saved || note.What == PrintoutNote::Kind::Sent ||
         note.What == PrintoutNote::Kind::Queued;
}

// Fields left out here and in the makers below keep their defaults, so notes of one kind made from
// equal arguments compare equal.
PrintoutNote SavedAs(std::vector<fs::path> files) {
  return {.What = PrintoutNote::Kind::Saved, .Paths = std::move(files)};
}
PrintoutNote SentTo(const fs::path& device) { return {.What = PrintoutNote::Kind::Sent, .Paths = {device}}; }
PrintoutNote NotSaved(const fs::path& dir, int error) {
  return {.What = PrintoutNote::Kind::NotSaved, .Paths = {dir}, .Error = error};
}
PrintoutNote NotSent(const fs::path& device, int error) {
  return {.What = PrintoutNote::Kind::NotSent, .Paths = {device}, .Error = error};
}
PrintoutNote Unanswered(const fs::path& device, int silent_s) {
  return {.What = PrintoutNote::Kind::Unanswered, .Paths = {device}, .Silent_s = silent_s};
}
PrintoutNote Unusable(const fs::path& dir, int error) {
  return {.What = PrintoutNote::Kind::Unusable, .Paths = {dir}, .Error = error};
}
PrintoutNote ScreenshotAs(const fs::path& file) { return {.What = PrintoutNote::Kind::Screenshot, .Paths = {file}}; }
PrintoutNote NoScreenshot(const fs::path& dir, int error) {
  return {.What = PrintoutNote::Kind::NoScreenshot, .Paths = {dir}, .Error = error};
}
PrintoutNote PictureAs(const fs::path& file) { return {.What = PrintoutNote::Kind::Picture, .Paths = {file}}; }
PrintoutNote NoPicture(const fs::path& where, int error) {
  return {.What = PrintoutNote::Kind::NoPicture, .Paths = {where}, .Error = error};
}
PrintoutNote MovieAs(const fs::path& file) { return {.What = PrintoutNote::Kind::Movie, .Paths = {file}}; }
PrintoutNote NoMovie(const fs::path& dir, int error) {
  return {.What = PrintoutNote::Kind::NoMovie, .Paths = {dir}, .Error = error};
}
// The queue's name travels in Paths although it is no file; NoteText prints it back through the
// same `first` as a real path.
PrintoutNote Queued(const std::string& queue, int job) {
  return {.What = PrintoutNote::Kind::Queued, .Paths = {queue}, .Job = job};
}
PrintoutNote NotQueued(const std::string& queue, std::string reason) {
  return {.What = PrintoutNote::Kind::NotQueued, .Paths = {queue}, .Reason = std::move(reason)};
}

std::string SystemText(int error) {
  // Copied at once, because a later strerror call may overwrite the text it returned.
  std::string text = std::strerror(error);
  // Only the first letter: "No such file or directory", but "I/O error" as it is.
  if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
      std::islower(static_cast<unsigned char>(text[1])))
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string NoteText(const PrintoutNote& note) {
  // Stays empty for a note without paths, since front() on an empty vector is undefined.
  const std::string first = note.Paths.empty() ? std::string() : note.Paths.front().string();
  switch (note.What) {
    case PrintoutNote::Kind::Saved: {
      std::string text = "printout saved as";
      // Three files a, b and c read "a, b and c": a space before the first, a comma while another
      // follows, "and" before the last. Two read "a and b".
      for (size_t i = 0; i < note.Paths.size(); ++i)
        text += (i == 0 ? " " : i + 1 < note.Paths.size() ? ", " : " and ") + note.Paths[i].string();
      return text;
    }
    case PrintoutNote::Kind::Sent: return "printout sent to " + first;
    case PrintoutNote::Kind::NotSaved:
      return "could not save the printout in " + first + ": " + FolderTrouble(note.Error);
    case PrintoutNote::Kind::NotSent:
      // Here the device's own path is what is missing, so the message names the printer instead of
      // quoting the system.
      if (note.Error == ENOENT) return "could not send the printout: the printer " + first + " does not exist";
      return "could not send the printout to " + first + ": " + SystemText(note.Error);
    case PrintoutNote::Kind::Unusable:
      return "printouts cannot be saved in " + first + ": " + FolderTrouble(note.Error);
    case PrintoutNote::Kind::Screenshot: return "screenshot saved as " + first;
    case PrintoutNote::Kind::NoScreenshot:
      return "could not save the screenshot in " + first + ": " + FolderTrouble(note.Error);
    case PrintoutNote::Kind::Picture: return "picture saved as " + first;
    case PrintoutNote::Kind::NoPicture:
      return "could not save the picture in " + first + ": " + FolderTrouble(note.Error);
    case PrintoutNote::Kind::Movie: return "movie saved as " + first;
    case PrintoutNote::Kind::NoMovie: return "could not save the movie in " + first + ": " + FolderTrouble(note.Error);
    case PrintoutNote::Kind::Queued: return "sent to " + first + " as job " + std::to_string(note.Job);
    case PrintoutNote::Kind::NotQueued: return "could not send it to " + first + ": " + note.Reason;
    case PrintoutNote::Kind::Unanswered:
      return "could not send the printout to " + first + ": the printer did not answer for " +
             std::to_string(note.Silent_s) + " s";
  }
  // Reached only by a value outside the enumerators, as each kind returns above. Without a default
  // label, compilers can warn when a new kind has no case.
  return {};
}
