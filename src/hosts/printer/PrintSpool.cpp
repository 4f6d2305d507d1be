#include "hosts/printer/PrintSpool.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <system_error>

#include "hosts/png/IndexedPng.h"
#include "hosts/printer/PagePreview.h"

namespace fs = std::filesystem;

struct PrintSpool::Job {
  std::string Stamp;
  fs::path Raw;      // temporary name of the .prn
  fs::path Picture;  // temporary name of the .png
  std::ofstream Out;
  PagePreview Page;
};

namespace {

std::string Stem(const std::string& stamp, int suffix) {
  std::ostringstream stem;
  stem << "zor-print-" << stamp;
  if (suffix > 0) stem << '-' << suffix;
  return stem.str();
}

std::string StampOf(const SpoolTime& t) {
  std::ostringstream text;
  text << std::setfill('0') << std::setw(4) << t.Year << std::setw(2) << t.Month << std::setw(2) << t.Day << '-'
       << std::setw(2) << t.Hour << std::setw(2) << t.Minute << std::setw(2) << t.Second;
  return text.str();
}

enum class Outcome { Done, Taken, Failed };

// What the system said about the call that just failed.
int LastError() { return errno != 0 ? errno : EIO; }

// Creates the file only if nothing has that name yet.
Outcome CreateExclusive(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (!file) return errno == EEXIST ? Outcome::Taken : Outcome::Failed;
  return std::fclose(file) == 0 ? Outcome::Done : Outcome::Failed;
}

// Gives a finished file its final name without replacing anything there. A hard
// link does that in one step; where the file system has none, a check and a
// rename must do.
Outcome RenameNoReplace(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_hard_link(from, to, error);
  if (error == std::errc::file_exists) return Outcome::Taken;
  if (error) {
    if (fs::exists(to, error)) return Outcome::Taken;
    fs::rename(from, to, error);
    return error ? Outcome::Failed : Outcome::Done;
  }
  fs::remove(from, error);
  return Outcome::Done;
}

}  // namespace

SpoolTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

PrintSpool::PrintSpool(fs::path dir, SpoolClock clock) : Dir(std::move(dir)), Clock(std::move(clock)) {}

PrintSpool::~PrintSpool() {
  if (Open) End(JobOutcome::Abandoned);
}

bool PrintSpool::Writable() {
  if (Open) return !Problem;
  if (access(Dir.c_str(), W_OK | X_OK) != 0) return Fail(LastError());
  std::error_code error;
  if (!fs::is_directory(Dir, error)) return Fail(ENOTDIR);
  Problem.reset();
  return true;
}

bool PrintSpool::Fail(int error) {
  Problem = NotSaved(Dir, error);
  return false;
}

bool PrintSpool::Begin() {
  Problem.reset();
  auto job = std::make_unique<Job>();
  job->Stamp = StampOf(Clock());
  for (int suffix = 0;; ++suffix) {
    const std::string hidden = std::string(".").append(Stem(job->Stamp, suffix));
    job->Raw = Dir / (hidden + ".prn.part");
    errno = 0;
    const Outcome created = CreateExclusive(job->Raw);
    if (created == Outcome::Failed) return Fail(LastError());
    if (created == Outcome::Done) {
      job->Picture = Dir / (hidden + ".png.part");
      break;
    }
  }
  errno = 0;
  job->Out.open(job->Raw, std::ios::binary | std::ios::trunc);
  if (!job->Out) {
    const int error = LastError();
    std::error_code ignored;
    fs::remove(job->Raw, ignored);
    return Fail(error);
  }
  Open = std::move(job);
  return true;
}

bool PrintSpool::Put(uint8_t byte) {
  if (!Open && !Begin()) return false;
  if (Problem) return false;
  errno = 0;
  Open->Out.put(static_cast<char>(byte));
  Open->Page.Put(byte);
  return Open->Out ? true : Fail(LastError());
}

std::optional<PrintoutNote> PrintSpool::End(JobOutcome outcome) {
  std::unique_ptr<Job> job = std::move(Open);
  if (!job) return Problem;
  errno = 0;
  job->Out.close();
  if (job->Out.fail() && !Problem) Fail(LastError());
  std::optional<PrintoutNote> note = Problem;
  if (outcome == JobOutcome::Complete && !Problem) {
    errno = 0;
    const std::optional<std::vector<fs::path>> files = Publish(*job);
    if (!files) Fail(LastError());
    note = files ? SavedAs(*files) : Problem;
  }
  std::error_code error;
  fs::remove(job->Raw, error);
  fs::remove(job->Picture, error);
  return note;
}

// Both files under the first name free for both, the raw stream first.
std::optional<std::vector<fs::path>> PrintSpool::Publish(const Job& job) {
  if (!WriteIndexedPng(job.Picture, job.Page.Image())) return std::nullopt;
  for (int suffix = 0;; ++suffix) {
    const std::string stem = Stem(job.Stamp, suffix);
    const fs::path raw = Dir / (stem + ".prn"), picture = Dir / (stem + ".png");
    std::error_code error;
    if (fs::exists(picture, error)) continue;
    const Outcome raw_moved = RenameNoReplace(job.Raw, raw);
    if (raw_moved == Outcome::Taken) continue;
    if (raw_moved == Outcome::Failed) return std::nullopt;
    const Outcome picture_moved = RenameNoReplace(job.Picture, picture);
    if (picture_moved == Outcome::Done) return std::vector<fs::path>{raw, picture};
    // The page's name was taken meanwhile: take the raw stream back and look further.
    if (RenameNoReplace(raw, job.Raw) != Outcome::Done || picture_moved == Outcome::Failed) return std::nullopt;
  }
}
