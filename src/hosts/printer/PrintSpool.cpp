/*
 * Spools one printout at a time into three new files. The first Put opens a job through Begin;
 * each byte then goes both to the raw file's buffer and to the page preview, and End makes the
 * picture and the document from that preview before publishing all three together. Failures pass
 * through Fail, which keeps the note in Problem; while a job is open, that note makes Put refuse
 * further bytes and End give up.
 */
#include "hosts/printer/PrintSpool.h"

#include <array>
#include <cerrno>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <system_error>

#include "hosts/png/IndexedPng.h"
#include "hosts/printer/NewFile.h"
#include "hosts/printer/PagePdf.h"
#include "hosts/printer/PagePreview.h"
#include "hosts/printer/PrintFolder.h"

namespace fs = std::filesystem;

namespace {

// The raw stream goes to its file a piece at a time, so a full disk shows while
// the printout is under way.
constexpr size_t PieceBytes = 4096;

// The page's printed text on one line, as a document's subject: its words, the
// rulers and the spaces that lay them out left out.
std::string SummaryOf(const IndexedImage& page) {
  // Runs of spaces shrink to one and lines are joined by "; ": "A   1", "----" and "B 2" give "A
  // 1; B 2".
  std::string summary;
  for (const PngText& text : page.Texts) {
    if (text.Key != "Comment") continue;
    std::istringstream lines(text.Text);
    for (std::string line; std::getline(lines, line);) {
      if (line.find_first_not_of(" -") == std::string::npos) continue;
      std::istringstream words(line);
      std::string joined;
      for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
      summary += (summary.empty() ? "" : "; ") + joined;
    }
  }
  return summary;
}

}  // namespace

std::string StampOf(const SpoolTime& t) {
  std::ostringstream text;
  // The fill character stays set, but a width holds for one number only, so it is given again each
  // time.
  text << std::setfill('0') << std::setw(4) << t.Year << std::setw(2) << t.Month << std::setw(2) << t.Day << '-'
       << std::setw(2) << t.Hour << std::setw(2) << t.Minute << std::setw(2) << t.Second;
  return text.str();
}

// What lasts as long as one open printout; destroying it drops the raw file unless that was
// published.
struct PrintSpool::Job {
  Job(const fs::path& dir, std::string stem) : Stem(std::move(stem)), Raw(dir) {}
  std::string Stem;
  NewFile Raw;
  std::vector<uint8_t> Pending;  // not yet in Raw
  PagePreview Page;
};

SpoolTime LocalTimeOf(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  // The C library counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

SpoolTime LocalTimeNow() { return LocalTimeOf(std::time(nullptr)); }

PrintSpool::PrintSpool(fs::path dir, SpoolClock clock) : Dir(std::move(dir)), Clock(std::move(clock)) {}

PrintSpool::~PrintSpool() = default;

bool PrintSpool::Writable() {
  // With a printout under way its own trouble decides, and the folder is not looked at again.
  if (Open) return !Problem;
  if (const int error = FolderProblem(Dir)) return Fail(error);
  Problem.reset();
  return true;
}

// Returns false so that a caller can record the failure and report it in one statement.
bool PrintSpool::Fail(int error) {
  Problem = NotSaved(Dir, error);
  return false;
}

bool PrintSpool::Begin() {
  Problem.reset();
  if (const int error = MakeFolder(Dir)) return Fail(error);
  auto job = std::make_unique<Job>(Dir, "zor-print-" + StampOf(Clock()));
  if (job->Raw.Error()) return Fail(job->Raw.Error());
  // Opened only once the raw file exists: after a failed Begin there is no job, and the next byte
  // tries again.
  Open = std::move(job);
  return true;
}

bool PrintSpool::Put(uint8_t byte) {
  if (!Open && !Begin()) return false;
  if (Problem) return false;
  Open->Pending.push_back(byte);
  Open->Page.Put(byte);
  return Open->Pending.size() < PieceBytes || Flush(*Open);
}

bool PrintSpool::Flush(Job& job) {
  const bool written = job.Raw.Write(job.Pending);
  // Emptied after a failed write too; Problem then keeps further bytes out.
  job.Pending.clear();
  return written || Fail(job.Raw.Error());
}

std::optional<PrintoutNote> PrintSpool::End(JobOutcome outcome) {
  // The job's files go with it, unless they were published.
  const std::unique_ptr<Job> job = std::move(Open);
  // Open is already empty here, so every return ends the job. An abandoned printout without
  // trouble yields no note, and a Begin that failed is still reported through Problem.
  if (!job || outcome != JobOutcome::Complete || Problem) return Problem;
  if (!Flush(*job)) return Problem;
  const IndexedImage page = job->Page.Image();
  NewFile picture(Dir);
  if (!WriteIndexedPng([&picture](std::span<const uint8_t> bytes) { return picture.Write(bytes); }, page)) {
    // The encoder can fail though no write did; EIO then stands in, so the note does not carry
    // error 0.
    Fail(picture.Error() != 0 ? picture.Error() : EIO);
    return Problem;
  }
  NewFile document(Dir);
  std::vector<uint8_t> pdf;
  const auto to_document = [&document, &pdf](std::span<const uint8_t> bytes) {
    // Kept in memory as well, for LastPdf.
    pdf.insert(pdf.end(), bytes.begin(), bytes.end());
    return document.Write(bytes);
  };
  if (!WritePagePdf(to_document, page, SummaryOf(page))) {
    Fail(document.Error() != 0 ? document.Error() : EIO);
    return Problem;
  }
  // All three files under the first name free for all.
  static const std::array<std::string, 3> extensions{".prn", ".png", ".pdf"};
  const std::array<NewFile*, 3> files{&job->Raw, &picture, &document};
  Publication published = PublishTogether(files, job->Stem, extensions);
  if (published.Paths.empty()) {
    Fail(published.Error);
    return Problem;
  }
  // Replaced only after publishing, so a failed printout leaves the previous PDF in place.
  SavedPdf = std::move(pdf);
  return SavedAs(std::move(published.Paths));
}
