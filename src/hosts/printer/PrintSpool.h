#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/printer/ByteSink.h"

// A civil date and time, as the spool names its files.
struct SpoolTime {
  int Year, Month, Day, Hour, Minute, Second;
};
using SpoolClock = std::function<SpoolTime()>;
SpoolTime LocalTimeOf(std::time_t time);
SpoolTime LocalTimeNow();
// YYYYMMDD-HHMMSS, as the files of the print folder are named.
std::string StampOf(const SpoolTime& t);

// Each printout becomes zor-print-YYYYMMDD-HHMMSS[-N].prn, its raw bytes, with a
// .png of the page and the page as a .pdf beside it. All are new files (NewFile: nothing planted in the
// folder is followed or replaced), flushed to disk and given their final names
// only when the printout is complete; no existing file is overwritten, and an
// abandoned printout leaves nothing behind. The folder, with its parents, is made
// when the first printout begins.
class PrintSpool final : public ByteSink {
 public:
  explicit PrintSpool(std::filesystem::path dir, SpoolClock clock = LocalTimeNow);
  ~PrintSpool() override;

  // While no printout is open: whether the folder can take one (or can be made).
  bool Writable() override;
  bool Put(uint8_t byte) override;
  // Saved as its .prn, .png and .pdf, or why not.
  std::optional<PrintoutNote> End(JobOutcome outcome) override;
  // The last printout saved, as the bytes of its .pdf.
  const std::vector<uint8_t>& LastPdf() const { return SavedPdf; }
  std::optional<PrintoutNote> Trouble() const override { return Problem; }

 private:
  struct Job;
  bool Begin();
  bool Flush(Job& job);
  bool Fail(int error);

  std::filesystem::path Dir;
  SpoolClock Clock;
  std::unique_ptr<Job> Open;
  std::optional<PrintoutNote> Problem;
  std::vector<uint8_t> SavedPdf;
};
