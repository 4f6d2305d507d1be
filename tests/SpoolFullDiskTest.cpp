#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Deadline.h"
#include "PrintStream.h"
#include "TestMachine.h"
#include "TestSupport.h"
#include "hosts/png/IndexedPng.h"
#include "hosts/printer/PrintSpool.h"
#include "hosts/printer/PrintoutNote.h"
#include "hosts/printer/SinkPrinter.h"
#include "printout/PrintDiagram.h"

namespace fs = std::filesystem;

namespace {

const std::string Stem = "zor-print-20260102-030405";

// Prints a diagonal line into a spool in a child process whose files cannot grow
// beyond limit_bytes: with SIGXFSZ ignored a write past it fails as on a full disk.
struct LimitedPrintout {
  bool Beeped = false;
  bool SaidDiskFull = false;  // the spool's trouble, in its user's words
};
LimitedPrintout PrintIntoLimitedFiles(const fs::path& dir, rlim_t limit_bytes) {
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // it goes with the test, also one ended by its bound
    // The spool's own words go to the test's output otherwise.
    if (!std::freopen("/dev/null", "w", stderr)) _exit(4);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{limit_bytes, limit_bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    int result = 0;
    {
      PrintSpool spool(dir, [] { return SpoolTime{2026, 1, 2, 3, 4, 5}; });
      SinkPrinter port(spool);
      TestMachine bench(&port);
      bench.screen.Line(0, 0, 639, 479);
      PrintDiagram(bench.zor);
      const std::optional<PrintoutNote> trouble = spool.Trouble();
      result = (bench.log.str() == OneBeep ? 1 : 0) |
               (trouble && NoteText(*trouble).ends_with(": the disk is full") ? 2 : 0);
    }
    _exit(result);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 4) << "the printing child did not run: " << status;
  return {(WEXITSTATUS(status) & 1) != 0, (WEXITSTATUS(status) & 2) != 0};
}

TEST(PrintSpool, AFullDiskLeavesNoFileUnderAFinalName) {
  TestMachine unlimited;
  unlimited.screen.Line(0, 0, 639, 479);
  PrintDiagram(unlimited.zor);
  const std::string stream = unlimited.printer.Accepted;
  ASSERT_GT(stream.size(), RasterLength);

  const struct {
    rlim_t limit_bytes;
    std::optional<bool> beeps;  // unset: the failure may show only when the file is closed
    bool saved;
  } cases[] = {
      {0, true, false},
      {1, true, false},
      {4096, true, false},
      {8192, true, false},
      {100000, true, false},
      {stream.size() - 8192, true, false},
      {stream.size() - 1, std::nullopt, false},
      {stream.size(), false, true},  // the page is smaller than the raw stream
      {64 << 20, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "files of at most " << c.limit_bytes << " bytes");
    const fs::path dir = TempDir("full-disk");
    const Deadline bound(std::chrono::seconds(60), "the printout in a child process");
    const LimitedPrintout printout = PrintIntoLimitedFiles(dir, c.limit_bytes);
    if (c.beeps) {
      EXPECT_EQ(printout.Beeped, *c.beeps);
    }
    EXPECT_EQ(printout.SaidDiskFull, !c.saved);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    if (!c.saved) {
      EXPECT_TRUE(names.empty()) << names.size() << " files left, the first " << names.front();
      continue;
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_TRUE(ReadFile(dir / (Stem + ".prn")) == stream);
    EXPECT_TRUE(ReadIndexedPng(dir / (Stem + ".png")));
    EXPECT_TRUE(ReadFile(dir / (Stem + ".pdf")).starts_with("%PDF-"));
  }
}

}  // namespace
