#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "hosts/printer/PrintoutNote.h"

// One thing the desktop host tells its user, in the forms each place needs: the whole
// line with full paths (standard error, the notification's body), a shorter one that
// names a printout by its name (the window's title), and what a notification can do.
struct DesktopNotice {
  enum class Kind {
    PrintoutSaved,
    PrintoutSent,
    PrintoutNotPrinted,
    ScreenshotSaved,
    ScreenshotNotSaved,
    PictureSaved,
    PictureNotSaved,
    MovieSaved,
    MovieNotSaved,
    Other
  };
  Kind What = Kind::Other;
  std::string Line;
  std::string Title;
  std::filesystem::path Opens;  // the file a notification opens (the PDF, the screenshot); empty: none

  bool Failed() const {
    return What == Kind::PrintoutNotPrinted || What == Kind::ScreenshotNotSaved || What == Kind::PictureNotSaved ||
           What == Kind::MovieNotSaved;
  }
  // The notification's summary.
  const char* Summary() const;
};

DesktopNotice PlainNotice(const std::string& text);
DesktopNotice NoticeOf(const PrintoutNote& note);
// A printout saved and then handed to a printer queue, told as one notice.
DesktopNotice NoticeOf(const PrintoutNote& saved, const PrintoutNote& queued);

using DesktopTell = std::function<void(const DesktopNotice&)>;
