// What the desktop tells its user about each printout: one line on its report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CountingWait.h"
#include "CupsScheduler.h"
#include "Deadline.h"
#include "NeededTools.h"
#include "ScopedEnvironment.h"
#include "TestMachine.h"
#include "TestSupport.h"
#include "hosts/desktop/DesktopPrinter.h"
#include "printout/PrintDiagram.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// An empty device makes the printer save files in the folder instead of sending bytes.
PrintDestination Spool(const fs::path& dir) { return {.SpoolDir = dir, .Device = {}}; }
// The timeout of one second keeps the case of the unread device short, and is the "1 s" in its
// line.
PrintDestination Device(const fs::path& device) { return {.SpoolDir = ".", .Device = device, .DeviceTimeout = 1s}; }

TEST(DesktopPrinter, ReportsEachOutcomeAsOneLine) {
  const fs::path dir = TempDir("desktop-printer");
  // A plain file where a parent folder is needed makes creating the folder fail whatever the
  // user's rights, even for root.
  std::ofstream(dir / "plain-file") << "x";
  fs::create_directory(dir / "prints");
  // A fifo that no process opens for reading stands for a printer that is there but takes nothing.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  const struct {
    const char* name;
    PrintDestination destination;
    // Compared as a prefix, since a saved printout's line goes on with file names that are chosen
    // only while it is saved.
    std::string line;  // begins so
    bool beeps;
  } cases[] = {
      {"saved", Spool(dir / "prints"), "printout saved as " + (dir / "prints" / "zor-print-").string(), false},
      {"folder missing, made with its parents", Spool(dir / "new" / "prints"),
       "printout saved as " + (dir / "new" / "prints" / "zor-print-").string(), false},
      {"folder under a file", Spool(dir / "plain-file" / "prints"),
       "could not save the printout in " + (dir / "plain-file" / "prints").string() + ": the folder cannot be created",
       true},
      {"sent", Device(dir / "lp0"), "printout sent to " + (dir / "lp0").string(), false},
      {"device failing", Device("/dev/full"),
       std::string("could not send the printout to /dev/full: no space left on device"), true},
      {"device missing", Device(dir / "none" / "lp0"),
       "could not send the printout: the printer " + (dir / "none" / "lp0").string() + " does not exist", true},
      {"device nobody reads", Device(dir / "fifo"),
       "could not send the printout to " + (dir / "fifo").string() + ": the printer did not answer for 1 s", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends a case that hangs; the slowest one should need little more than its device's timeout of
    // one second.
    const Deadline bound(30s, std::string("the printout \"") + c.name + "\"");
    std::vector<std::string> lines;
    CountingWait wait;
    std::ostringstream beeps;
    LoggedSpeaker speaker(&beeps);
    DesktopPrinter printer(c.destination, wait, speaker,
                           [&](const DesktopNotice& notice) { lines.push_back(notice.Line); });
    TestMachine bench(&printer);
    PrintDiagram(bench.zor);
    // The machine's log and the printer's own speaker are added up, so a failure must beep exactly
    // once between them, and a success not at all.
    EXPECT_EQ(bench.log.str() + beeps.str(), c.beeps ? OneBeep : "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with(c.line)) << lines[0];
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir / "prints")) names.push_back(entry.path().filename());
  // The first case alone saves into this folder, and one printout is three files: .prn, .png and
  // .pdf.
  ASSERT_EQ(names.size(), 3u) << "the saved printout";
}

TEST(DesktopPrinter, APrintoutThatFailsOnlyAsItEndsBeepsOnce) {
  std::vector<std::string> lines;
  CountingWait wait;
  std::ostringstream beeps;
  LoggedSpeaker speaker(&beeps);
  DesktopPrinter printer(Device("/dev/full"), wait, speaker,
                         [&](const DesktopNotice& notice) { lines.push_back(notice.Line); });
  ASSERT_EQ(printer.ReadPrinterStatus(0), SinkPrinter::Ready);
  // Writes to /dev/full fail with "no space left", yet these four bytes are each answered with
  // Ready. The failure comes to light in EndJob, which is then the one place left to beep and to
  // tell of it.
  for (const char byte : std::string("\x1b@\r\n")) ASSERT_EQ(printer.WritePrinterByte(0, byte), SinkPrinter::Ready);
  printer.EndJob(JobOutcome::Complete);
  EXPECT_EQ(beeps.str(), OneBeep);
  EXPECT_EQ(lines, std::vector<std::string>{"could not send the printout to /dev/full: no space left on device"});
}

// A printout that is saved but does not reach the printer queue has failed: the one
// line says both, and the program beeps.
TEST(DesktopPrinter, TellsTheSavedFilesAndTheQueuesAnswerInOneLineAndBeepsWhenItFailed) {
  const fs::path dir = TempDir("desktop-queue");
  const std::string nowhere = (dir / "no-scheduler.sock").string();
  // Nothing listens on this socket path, so the test reaches no scheduler that the computer itself
  // may run.
  setenv("CUPS_SERVER", nowhere.c_str(), 1);
  std::vector<std::string> lines;
  CountingWait wait;
  std::ostringstream beeps;
  LoggedSpeaker speaker(&beeps);
  PrintDestination destination = Spool(dir);
  destination.Queue = "office";
  destination.DeviceTimeout = 5s;
  DesktopPrinter printer(destination, wait, speaker,
                         [&](const DesktopNotice& notice) { lines.push_back(notice.Line); });
  TestMachine bench(&printer);
  PrintDiagram(bench.zor);
  unsetenv("CUPS_SERVER");
  EXPECT_EQ(bench.log.str() + beeps.str(), OneBeep);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("printout saved as " + (dir / "zor-print-").string())) << lines[0];
  // The PDF is the last file named, so the queue's answer follows it after a semicolon, in the
  // same line.
  EXPECT_NE(lines[0].find(".pdf; could not send it to office: the printing service at " + nowhere + " does not answer"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(wait.Dones, 1) << "the wait ends when the service has answered";
}

// A saved printout goes to the queue as a job of its own: its own PDF alone, titled
// with its name, and told as sent, without a beep, when the scheduler takes it at
// once or only after a pause shorter than the timeout.
TEST(DesktopPrinter, SendsEachSavedPrintoutToTheQueueAsAJobOfItsOwn) {
  NEEDS_TOOLS("cupsd", "lpstat");
  CupsScheduler cups;
  std::string why;
  ASSERT_TRUE(cups.Started(why)) << why;
  const fs::path dir = TempDir("desktop-queued");
  const ScopedEnvironment server("CUPS_SERVER", cups.Socket);
  std::vector<std::string> lines;
  CountingWait wait;
  std::optional<Clock::time_point> resume;
  // PrintDiagram does not return until the printout is over, so the paused scheduler is woken from
  // inside the printer's own wait. Clearing the time makes that happen once.
  wait.OnWait = [&] {
    if (resume && Clock::now() >= *resume) cups.Resume(), resume.reset();
  };
  std::ostringstream beeps;
  LoggedSpeaker speaker(&beeps);
  PrintDestination destination = Spool(dir);
  destination.Queue = CupsScheduler::Queue;
  // Longer than the longest pause of one second, so a paused scheduler still answers in time.
  destination.DeviceTimeout = 3s;
  DesktopPrinter printer(destination, wait, speaker,
                         [&](const DesktopNotice& notice) { lines.push_back(notice.Line); });
  TestMachine bench(&printer);
  const struct {
    const char* name;
    std::chrono::milliseconds pause;  // of the scheduler, from the printout's start
  } cases[] = {{"at once", 0ms}, {"after a second", 1000ms}};
  std::vector<std::string> stems;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Deadline bound(30s, std::string("the printout sent ") + c.name);
    lines.clear();
    // Drops what the previous job printed, so that the bytes read below can only be this job's.
    fs::remove(cups.Dir + "/printed");
    // Both printouts go to the same folder; what is there already tells the new PDF from the
    // earlier one.
    std::vector<fs::path> before{fs::directory_iterator(dir), {}};
    if (c.pause > 0ms) {
      cups.Pause();
      resume = Clock::now() + c.pause;
    }
    PrintDiagram(bench.zor);
    // The time is still set if the printer never waited long enough to wake the scheduler; it must
    // run again before its output is read.
    if (resume) cups.Resume();
    std::vector<fs::path> made;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".pdf" && std::find(before.begin(), before.end(), entry.path()) == before.end())
        made.push_back(entry.path());
    ASSERT_EQ(made.size(), 1u);
    stems.push_back(made[0].stem());
    // The stream is not emptied between cases, so this covers the printouts so far.
    EXPECT_EQ(bench.log.str() + beeps.str(), "") << "no beep";
    ASSERT_EQ(lines.size(), 1u);
    // The scheduler is the test's own and numbers its jobs from 1: the first printout is job 1,
    // the second job 2. A second job for one printout would upset the count.
    EXPECT_TRUE(lines[0].ends_with(std::string("; sent to ") + CupsScheduler::Queue + " as job " +
                                   std::to_string(stems.size())))
        << lines[0];
    const std::string printed = cups.Printed(20s);
    // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes and not the bytes of two
    // PDFs.
    EXPECT_TRUE(printed == ReadFile(made[0])) << "the queue got " << printed.size() << " bytes, not the "
                                              << fs::file_size(made[0]) << " of its printout's PDF";
  }
  // Titles are the PDFs' names without folder or extension, in the order sent.
  EXPECT_EQ(cups.JobTitles(), stems);
}

// Error numbers with one meaning for the user share a text: ENOENT and ENOTDIR, EACCES and EROFS,
// ENOSPC and EFBIG. Others, such as EIO, fall back to the system's own words, begun in lower case.
// ENOENT depends on the note: for a folder it cannot be created, for a device the printer does not
// exist. The queue's notes have no subject of their own, since they continue the line of a saved
// printout.
TEST(PrintoutNote, SaysWhatBecameOfAPrintoutInOneLine) {
  const struct {
    PrintoutNote note;
    std::string text;
  } cases[] = {
      {SavedAs({"a/x.prn", "a/x.png"}), "printout saved as a/x.prn and a/x.png"},
      {SavedAs({"a/x.prn", "a/x.png", "a/x.pdf"}), "printout saved as a/x.prn, a/x.png and a/x.pdf"},
      {SentTo("/dev/usb/lp0"), "printout sent to /dev/usb/lp0"},
      {NotSaved("a", ENOENT), "could not save the printout in a: the folder cannot be created"},
      {NotSaved("a", ENOTDIR), "could not save the printout in a: the folder cannot be created"},
      {NotSaved("a", EACCES), "could not save the printout in a: the folder is not writable"},
      {NotSaved("a", EROFS), "could not save the printout in a: the folder is not writable"},
      {NotSaved("a", ENOSPC), "could not save the printout in a: the disk is full"},
      {NotSaved("a", EFBIG), "could not save the printout in a: the disk is full"},
      {NotSaved("a", EEXIST), "could not save the printout in a: every name for it is taken"},
      {NotSaved("a", EIO), "could not save the printout in a: input/output error"},
      {NotSent("/dev/usb/lp0", ENOENT), "could not send the printout: the printer /dev/usb/lp0 does not exist"},
      {NotSent("/dev/usb/lp0", EIO), "could not send the printout to /dev/usb/lp0: input/output error"},
      {Unanswered("/dev/usb/lp0", 60),
       "could not send the printout to /dev/usb/lp0: the printer did not answer for 60 s"},
      {Queued("office", 12), "sent to office as job 12"},
      {NotQueued("office", "no such printer"), "could not send it to office: no such printer"},
  };
  for (const auto& c : cases) EXPECT_EQ(NoteText(c.note), c.text);
}

}  // namespace
