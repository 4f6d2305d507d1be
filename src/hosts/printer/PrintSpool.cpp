#include "hosts/printer/PrintSpool.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <iostream>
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
  bool Failed = false;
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
  if (Open) return !Open->Failed;
  std::error_code error;
  return fs::is_directory(Dir, error) && access(Dir.c_str(), W_OK | X_OK) == 0;
}

bool PrintSpool::Begin() {
  auto job = std::make_unique<Job>();
  job->Stamp = StampOf(Clock());
  for (int suffix = 0;; ++suffix) {
    const std::string hidden = std::string(".").append(Stem(job->Stamp, suffix));
    job->Raw = Dir / (hidden + ".prn.part");
    const Outcome created = CreateExclusive(job->Raw);
    if (created == Outcome::Failed) return false;
    if (created == Outcome::Done) {
      job->Picture = Dir / (hidden + ".png.part");
      break;
    }
  }
  job->Out.open(job->Raw, std::ios::binary | std::ios::trunc);
  if (!job->Out) {
    std::error_code error;
    fs::remove(job->Raw, error);
    return false;
  }
  Open = std::move(job);
  return true;
}

bool PrintSpool::Put(uint8_t byte) {
  if (!Open && !Begin()) return false;
  if (Open->Failed) return false;
  Open->Out.put(static_cast<char>(byte));
  Open->Page.Put(byte);
  Open->Failed = !Open->Out;
  return !Open->Failed;
}

void PrintSpool::End(JobOutcome outcome) {
  if (!Open) return;
  std::unique_ptr<Job> job = std::move(Open);
  Saved.clear();
  job->Out.close();
  if (job->Out.fail()) job->Failed = true;
  if (outcome == JobOutcome::Complete && (job->Failed || !Publish(*job)))
    std::cerr << "zor: could not save the printout in " << Dir << '\n';
  std::error_code error;
  fs::remove(job->Raw, error);
  fs::remove(job->Picture, error);
}

// Both files under the first name free for both, the raw stream first.
bool PrintSpool::Publish(const Job& job) {
  if (!WriteIndexedPng(job.Picture, job.Page.Image())) return false;
  for (int suffix = 0;; ++suffix) {
    const std::string stem = Stem(job.Stamp, suffix);
    const fs::path raw = Dir / (stem + ".prn"), picture = Dir / (stem + ".png");
    std::error_code error;
    if (fs::exists(picture, error)) continue;
    const Outcome raw_moved = RenameNoReplace(job.Raw, raw);
    if (raw_moved == Outcome::Taken) continue;
    if (raw_moved == Outcome::Failed) return false;
    const Outcome picture_moved = RenameNoReplace(job.Picture, picture);
    if (picture_moved == Outcome::Done) {
      Saved = {raw, picture};
      return true;
    }
    // The page's name was taken meanwhile: take the raw stream back and look further.
    if (RenameNoReplace(raw, job.Raw) != Outcome::Done || picture_moved == Outcome::Failed) return false;
  }
}
