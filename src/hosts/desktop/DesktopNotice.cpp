/*
 * Builds what the host tells its user from a printer note: its kind, a full line, a short title
 * and the file to open. NoticeOf puts these together from the helpers above it. A note that saves
 * no files has nothing to open and keeps its full text as the title.
 */
#include "hosts/desktop/DesktopNotice.h"

#include <algorithm>

namespace {

using Kind = PrintoutNote::Kind;

// Sent and queued printouts read alike, and every way a printout can fail becomes one kind. The
// switch has no default, so a compiler can warn of a kind left out.
DesktopNotice::Kind KindOf(const PrintoutNote& note) {
  switch (note.What) {
    case Kind::Saved: return DesktopNotice::Kind::PrintoutSaved;
    case Kind::Sent:
    case Kind::Queued: return DesktopNotice::Kind::PrintoutSent;
    case Kind::Screenshot: return DesktopNotice::Kind::ScreenshotSaved;
    case Kind::NoScreenshot: return DesktopNotice::Kind::ScreenshotNotSaved;
    case Kind::Picture: return DesktopNotice::Kind::PictureSaved;
    case Kind::NoPicture: return DesktopNotice::Kind::PictureNotSaved;
    case Kind::Movie: return DesktopNotice::Kind::MovieSaved;
    case Kind::NoMovie: return DesktopNotice::Kind::MovieNotSaved;
    case Kind::NotSaved:
    case Kind::NotSent:
    case Kind::Unanswered:
    case Kind::Unusable:
    case Kind::NotQueued: return DesktopNotice::Kind::PrintoutNotPrinted;
  }
  return DesktopNotice::Kind::Other;
}

// A note of files saved: a printout's, a screenshot's, a picture's or a movie's.
bool SavesFiles(const PrintoutNote& note) {
  return note.What == Kind::Saved || note.What == Kind::Screenshot || note.What == Kind::Picture ||
         note.What == Kind::Movie;
}

// The file a user would open: the page as PDF where there is one, else the first file.
std::filesystem::path Opened(const PrintoutNote& note) {
  if (!SavesFiles(note)) return {};
  const auto pdf = std::find_if(note.Paths.begin(), note.Paths.end(),
                                [](const std::filesystem::path& path) { return path.extension() == ".pdf"; });
  // A saving note without paths gives an empty path, which means nothing to open.
  return pdf != note.Paths.end() ? *pdf : note.Paths.empty() ? std::filesystem::path() : note.Paths.front();
}

// The paths of saved files are long; the title names the files by their common name.
std::string TitleOf(const PrintoutNote& note) {
  if (!SavesFiles(note) || note.Paths.empty()) return NoteText(note);
  // The first path stands for all: out/page1.pdf gives "page1: saved".
  return note.Paths.front().stem().string() + ": saved";
}

}  // namespace

const char* DesktopNotice::Summary() const {
  switch (What) {
    case Kind::PrintoutSaved: return "Printout saved";
    case Kind::PrintoutSent: return "Printout sent";
    case Kind::PrintoutNotPrinted: return "Printout not printed";
    case Kind::ScreenshotSaved: return "Screenshot saved";
    case Kind::ScreenshotNotSaved: return "Screenshot not saved";
    case Kind::PictureSaved: return "Picture saved";
    case Kind::PictureNotSaved: return "Picture not saved";
    case Kind::MovieSaved: return "Movie saved";
    case Kind::MovieNotSaved: return "Movie not saved";
    case Kind::Other: break;
  }
  return "ZOR";
}

// The text serves as both line and title; the kind Other counts as no failure.
DesktopNotice PlainNotice(const std::string& text) {
  return {.What = DesktopNotice::Kind::Other, .Line = text, .Title = text, .Opens = {}};
}

DesktopNotice NoticeOf(const PrintoutNote& note) {
  return {.What = KindOf(note), .Line = NoteText(note), .Title = TitleOf(note), .Opens = Opened(note)};
}

// Starts from the saved notice and adds the queue's text to line and title, as in "page1: saved, "
// and then that text. Opens stays the saved file's.
DesktopNotice NoticeOf(const PrintoutNote& saved, const PrintoutNote& queued) {
  DesktopNotice notice = NoticeOf(saved);
  notice.Line += "; " + NoteText(queued);
  notice.Title += ", " + NoteText(queued);
  // A failed hand-over outweighs the saving, so Failed() holds and the summary says not printed,
  // though the file can still be opened.
  if (!Delivered(queued)) notice.What = DesktopNotice::Kind::PrintoutNotPrinted;
  return notice;
}
