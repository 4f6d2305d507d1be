#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What became of a printout, or why a destination was found not ready: what a host
// tells its user. The words are made in one place, NoteText.
struct PrintoutNote {
  enum class Kind {
    Saved,         // Paths: the files
    Sent,          // Paths: the device
    NotSaved,      // Paths: the folder; Error: the system's reason
    NotSent,       // Paths: the device; Error: the system's reason
    Unanswered,    // Paths: the device; Silent_s: how long it took nothing
    Unusable,      // Paths: the folder, found at start-up unable to take printouts; Error: why
    Screenshot,    // Paths: the screenshot's file
    NoScreenshot,  // Paths: the folder; Error: why the screenshot could not be saved there
    Picture,       // Paths: the picture's file
    NoPicture,     // Paths: the folder or the file asked for; Error: why the picture could not be saved
    Movie,         // Paths: the movie's file
    NoMovie,       // Paths: the folder; Error: why the movie could not be saved
    Queued,        // Paths: the printer's queue; Job: the number the printing service gave the job
    NotQueued,     // Paths: the queue; Reason: why the printing service did not take the job
  };
  Kind What = Kind::NotSaved;
  std::vector<std::filesystem::path> Paths;
  int Error = 0;
  int Silent_s = 0;
  int Job = 0;
  std::string Reason{};

  bool operator==(const PrintoutNote&) const = default;
};

// Saved or sent: the printout got where it was going.
bool Delivered(const PrintoutNote& note);

PrintoutNote SavedAs(std::vector<std::filesystem::path> files);
PrintoutNote SentTo(const std::filesystem::path& device);
PrintoutNote NotSaved(const std::filesystem::path& dir, int error);
PrintoutNote NotSent(const std::filesystem::path& device, int error);
PrintoutNote Unanswered(const std::filesystem::path& device, int silent_s);
PrintoutNote Unusable(const std::filesystem::path& dir, int error);
PrintoutNote ScreenshotAs(const std::filesystem::path& file);
PrintoutNote NoScreenshot(const std::filesystem::path& dir, int error);
PrintoutNote PictureAs(const std::filesystem::path& file);
PrintoutNote NoPicture(const std::filesystem::path& where, int error);
PrintoutNote MovieAs(const std::filesystem::path& file);
PrintoutNote NoMovie(const std::filesystem::path& dir, int error);
PrintoutNote Queued(const std::string& queue, int job);
PrintoutNote NotQueued(const std::string& queue, std::string reason);

// One line, without the program's name or a line end, for standard error or a window title.
// A queue's note follows the note of the files it printed: "sent to QUEUE as job N".
std::string NoteText(const PrintoutNote& note);

// The system's words for an error number, begun in lower case as the program's own messages are.
std::string SystemText(int error);

// Where a host tells its user such lines, one at a time.
using PrintReport = std::function<void(const std::string& line)>;
