/*
 * Drives a PrintSpool through a SinkPrinter as the program would: bytes go in one at a time, the
 * end of the job says whether to keep them, and the folder listing shows the result. A kept
 * printout becomes three files with one stem, the raw stream, a page picture and a PDF. The clock
 * is passed in as a function, so the names are known in advance. Most of the care goes into the
 * folder: taken names, planted links, missing parents and places that cannot be written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "CountingWait.h"
#include "Deadline.h"
#include "TestMachine.h"
#include "TestSupport.h"
#include "hosts/png/IndexedPng.h"
#include "hosts/printer/DeviceSink.h"
#include "hosts/printer/PrintSpool.h"
#include "hosts/printer/SinkPrinter.h"
#include "printout/PrintDiagram.h"
#include "printout/PrinterReadiness.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The fixed clock reading behind Stem: each part is padded to two digits, so 2026, 1, 2, 3, 4, 5
// gives 20260102-030405.
const SpoolTime Printed{2026, 1, 2, 3, 4, 5};
const std::string Stem = "zor-print-20260102-030405";
// A reset, a graphics command for one column (count 1, 0, low byte first) with its three data
// bytes, then a line of text. The s suffix is needed because the count holds a zero byte, at which
// a plain literal would end.
const std::string Bytes = "\x1b@\x1b*\x27\x01\x00\xff\xff\xff\r\nSeed value: 0.20000\r\n"s;

// Hidden names are listed too, so a forgotten temporary file makes a comparison fail. The order of
// directory iteration is unspecified, hence the sort.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A failed ASSERT leaves only this function: the calling test records the failure and carries on.
void Send(PrinterPort& port, const std::string& bytes) {
  for (char byte : bytes) ASSERT_EQ(port.WritePrinterByte(0, static_cast<uint8_t>(byte)), SinkPrinter::Ready);
}

// A folder for the spool, and a path whose parent is a regular file: it can never
// be written, not even by root.
struct SpoolFolder {
  // Members are initialised before the constructor body runs, so the folder already exists here.
  // Keep dir declared before unwritable, which is built from it.
  SpoolFolder() { std::ofstream(dir + "/plain-file") << "x"; }
  std::string dir = TempDir("spool");
  fs::path unwritable = fs::path(dir) / "plain-file" / "prints";
};

TEST(PrintSpool, AFinishedPrintoutAppearsWholeUnderItsName) {
  SpoolFolder folder;
  const fs::path dir = fs::path(folder.dir) / "prints";
  fs::create_directory(dir);
  PrintSpool spool(dir, [] { return Printed; });
  SinkPrinter port(spool);
  EXPECT_EQ(port.ReadPrinterStatus(0), SinkPrinter::Ready);
  Send(port, Bytes);
  // This also holds when the folder shows no names at all, so the spool may keep its unfinished
  // files without a directory entry.
  for (const std::string& name : Listing(dir)) EXPECT_EQ(name[0], '.') << "only hidden names while printing";
  port.EndJob(JobOutcome::Complete);

  EXPECT_EQ(Listing(dir), (std::vector<std::string>{Stem + ".pdf", Stem + ".png", Stem + ".prn"}));
  EXPECT_EQ(ReadFile(dir / (Stem + ".prn")), Bytes);
  const std::optional<IndexedImage> page = ReadIndexedPng(dir / (Stem + ".png"));
  ASSERT_TRUE(page);
  // At 180 dots an inch this is a page of 8.5 by 11 inches: 1530 / 180 and 1980 / 180.
  EXPECT_EQ(page->Width, 1530);
  EXPECT_EQ(page->Height, 1980);
  ASSERT_EQ(page->Texts.size(), 1u);
  EXPECT_EQ(page->Texts[0].Text, "Seed value: 0.20000");
  // 180 dpi is 7087 dots a metre, across and down, so viewers print it at its size.
  const std::string physical("pHYs\0\0\x1b\xaf\0\0\x1b\xaf\x01", 13);
  // 180 / 0.0254 is 7086.6, rounded to 7087 or 0x1BAF; the last byte, 1, gives the unit as metres.
  // The length 13 (4 + 4 + 4 + 1) is passed because the zero bytes would otherwise end the string.
  EXPECT_NE(ReadFile(dir / (Stem + ".png")).find(physical), std::string::npos);
  EXPECT_EQ(page->DotsPerInch, 180);
}

TEST(PrintSpool, AnAbandonedPrintoutLeavesNothing) {
  SpoolFolder folder;
  PrintSpool spool(folder.dir, [] { return Printed; });
  SinkPrinter port(spool);
  Send(port, Bytes);
  port.EndJob(JobOutcome::Abandoned);
  EXPECT_EQ(Listing(folder.dir), std::vector<std::string>{"plain-file"});

  {
    // No EndJob here: the block's end destroys the port and then the spool with the printout still
    // open.
    PrintSpool unfinished(folder.dir, [] { return Printed; });
    SinkPrinter other(unfinished);
    Send(other, Bytes);
  }
  EXPECT_EQ(Listing(folder.dir), std::vector<std::string>{"plain-file"}) << "a spool closed mid-printout abandons it";
}

TEST(PrintSpool, ATakenNameGetsTheNextSuffixAndTheOldFileStays) {
  const struct {
    const char* name;
    std::vector<std::string> existing;
    std::string stem;
  } cases[] = {
      {"raw stream taken", {Stem + ".prn"}, Stem + "-1"},
      {"page taken", {Stem + ".png"}, Stem + "-1"},
      {"document taken", {Stem + ".pdf"}, Stem + "-1"},
      {"two taken", {Stem + ".prn", Stem + "-1.png"}, Stem + "-2"},
  };
  // A stem counts as free only if none of its three files exists. In the last row the .prn blocks
  // the plain stem and the .png alone blocks -1, so all three files move on to -2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = TempDir("taken");
    for (const std::string& name : c.existing) std::ofstream(dir / name) << "old " << name;
    PrintSpool spool(dir, [] { return Printed; });
    SinkPrinter port(spool);
    Send(port, Bytes);
    port.EndJob(JobOutcome::Complete);
    for (const std::string& name : c.existing) EXPECT_EQ(ReadFile(dir / name), "old " + name);
    EXPECT_EQ(ReadFile(dir / (c.stem + ".prn")), Bytes);
    EXPECT_TRUE(ReadIndexedPng(dir / (c.stem + ".png")));
    // Three new files join the old ones; the listing includes hidden names, so leftovers would
    // raise the count.
    EXPECT_EQ(Listing(dir).size(), c.existing.size() + 3) << "no temporary file is left";
  }

  // Two printouts in the same second through one spool: the second must step aside for the first
  // just as for a stranger's file. In the sorted listing the -1 names come first, because '-'
  // sorts before '.'.
  const fs::path dir = TempDir("same-second");
  PrintSpool spool(dir, [] { return Printed; });
  SinkPrinter port(spool);
  for (const std::string& bytes : {Bytes, std::string("second")}) {
    Send(port, bytes);
    port.EndJob(JobOutcome::Complete);
  }
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{Stem + "-1.pdf", Stem + "-1.png", Stem + "-1.prn", Stem + ".pdf",
                                                    Stem + ".png", Stem + ".prn"}));
  EXPECT_EQ(ReadFile(dir / (Stem + "-1.prn")), "second");
}

TEST(PrintSpool, NamesTheFilesOfAPrintoutOnlyWhenItWasSaved) {
  SpoolFolder folder;
  PrintSpool spool(folder.dir, [] { return Printed; });
  SinkPrinter port(spool);
  Send(port, Bytes);
  // End is called on the spool itself, not through the port, because the test needs the note it
  // returns.
  EXPECT_EQ(spool.End(JobOutcome::Complete),
            SavedAs({fs::path(folder.dir) / (Stem + ".prn"), fs::path(folder.dir) / (Stem + ".png"),
                     fs::path(folder.dir) / (Stem + ".pdf")}));
  Send(port, Bytes);
  EXPECT_EQ(spool.End(JobOutcome::Abandoned), std::nullopt) << "nothing went wrong but the program gave up";
}

TEST(PrintSpool, TheNameCarriesTheTimeTheLatestPrintoutBegan) {
  const fs::path dir = TempDir("clock");
  std::vector<SpoolTime> times{{2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0}};
  size_t next = 0;
  // A third reading would run past the list and make at() throw, so an extra look at the clock
  // cannot go unnoticed.
  PrintSpool spool(dir, [&] { return times.at(next++); });
  SinkPrinter port(spool);
  for (int printout = 0; printout < 2; ++printout) {
    Send(port, Bytes);
    port.EndJob(JobOutcome::Complete);
  }
  EXPECT_EQ(next, 2u) << "the clock is read once per printout";
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"zor-print-20261231-235959.pdf", "zor-print-20261231-235959.png",
                                                    "zor-print-20261231-235959.prn", "zor-print-20270101-000000.pdf",
                                                    "zor-print-20270101-000000.png", "zor-print-20270101-000000.prn"}));
}

TEST(PrintSpool, ANameCarriesTheLocalDateAndTimeItWasMadeAt) {
  const char* zone = std::getenv("TZ");
  // Copied into a string, since the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = zone ? zone : "";
  setenv("TZ", "UTC", 1);
  tzset();
  const struct {
    std::time_t time;
    const char* stamp;
  } cases[] = {
      {1772870945, "20260307-080905"},  // month and day below 10
      {1795445159, "20261123-144559"},  // both above
      {1798761599, "20261231-235959"},
      {1798761600, "20270101-000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(StampOf(LocalTimeOf(c.time)), c.stamp) << c.time;
  // Unset and empty are different settings of TZ, so the pointer decides which one is restored.
  // Tests that run later in this process depend on it.
  if (zone)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// Others may write into the print folder: whatever they plant under the names the
// spool will use is never followed, written into or replaced.
TEST(PrintSpool, NothingPlantedInTheFolderIsFollowedOrReplaced) {
  // Each kind catches a different mistake: writing through a link changes the target, a dangling
  // link looks absent to a check that follows it, a hard link passes for a regular file, and
  // opening a FIFO for writing blocks.
  enum class Planted { SymbolicLink, DanglingLink, HardLink, Fifo };
  const fs::path outside = TempDir("outside");
  const fs::path target = outside / "profile";
  const fs::path missing = outside / "not-yet";
  const std::string precious = "export PATH=/usr/bin\n";
  // Every name the spool could use for a printout at this time: final and once
  // predictable temporary ones, with every suffix.
  const auto names = [](int last_suffix, bool temporary_pages_only) {
    // A stem yields six names, three final and three temporary, or just the two temporary page
    // names when temporary_pages_only is set. With suffixes up to 4 that makes 30 or 10 names.
    std::vector<std::string> all;
    for (int suffix = 0; suffix <= last_suffix; ++suffix) {
      const std::string stem = suffix == 0 ? Stem : Stem + "-" + std::to_string(suffix);
      for (const char* extension : {".prn", ".png", ".pdf"}) {
        if (!temporary_pages_only) all.push_back(stem + extension);
        if (!temporary_pages_only || extension != std::string(".prn")) all.push_back("." + stem + extension + ".part");
      }
    }
    return all;
  };
  const struct {
    Planted planted;
    int last_suffix;
    bool temporary_pages_only;
    std::string saved_as;  // empty: no name is free
  } cases[] = {
      {Planted::SymbolicLink, 4, false, Stem + "-5"},
      {Planted::DanglingLink, 4, false, Stem + "-5"},
      {Planted::HardLink, 4, false, Stem + "-5"},
      {Planted::Fifo, 4, false, Stem + "-5"},
      {Planted::SymbolicLink, 4, true, Stem},
      {Planted::HardLink, 4, true, Stem},
      {Planted::SymbolicLink, 99, false, ""},
      {Planted::HardLink, 99, false, ""},
      {Planted::Fifo, 99, false, ""},
  };
  // With suffixes up to -4 taken the printout lands on -5. With all up to -99 taken the spool must
  // give up instead of trying -100. Planted temporary names alone must not cost the printout its
  // plain stem.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "planted kind " << static_cast<int>(c.planted) << ", up to -" << c.last_suffix
                                    << (c.temporary_pages_only ? ", temporary pages only" : ""));
    // A planted FIFO opened by mistake would keep the spool waiting for a reader.
    const Deadline bound(std::chrono::seconds(30), "the printout into a folder with planted names");
    // The contents are rewritten for each case, so damage done in one case does not make the next
    // ones fail.
    std::ofstream(target, std::ios::trunc) << precious;
    const fs::path dir = TempDir("planted");
    const std::vector<std::string> planted = names(c.last_suffix, c.temporary_pages_only);
    for (const std::string& name : planted) {
      const fs::path at = dir / name;
      switch (c.planted) {
        case Planted::SymbolicLink: fs::create_symlink(target, at); break;
        case Planted::DanglingLink: fs::create_symlink(missing, at); break;
        case Planted::HardLink: fs::create_hard_link(target, at); break;
        case Planted::Fifo: ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); break;
      }
    }
    PrintSpool spool(dir, [] { return Printed; });
    SinkPrinter port(spool);
    Send(port, Bytes);
    const std::optional<PrintoutNote> note = spool.End(JobOutcome::Complete);

    EXPECT_TRUE(ReadFile(target) == precious) << "the file a link led to was written";
    // symlink_status does not follow links, so this sees whatever was created at the path a
    // dangling link points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(missing)));
    // The planted names must all still be there, so the expected listing starts from them and the
    // saved files are added.
    std::vector<std::string> expected = planted;
    if (c.saved_as.empty()) {
      EXPECT_EQ(note, NotSaved(dir, EEXIST));
    } else {
      EXPECT_EQ(note, SavedAs({dir / (c.saved_as + ".prn"), dir / (c.saved_as + ".png"), dir / (c.saved_as + ".pdf")}));
      EXPECT_EQ(ReadFile(dir / (c.saved_as + ".prn")), Bytes);
      EXPECT_TRUE(ReadIndexedPng(dir / (c.saved_as + ".png")));
      expected.insert(expected.end(), {c.saved_as + ".prn", c.saved_as + ".png", c.saved_as + ".pdf"});
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(dir), expected) << "nothing else is left, and nothing planted was taken away";
    for (const std::string& name : planted) {
      // Looks at the entry itself. Following the link would report the kind of its target and hide
      // a link that had been replaced by a file.
      const fs::file_status status = fs::symlink_status(dir / name);
      const bool link = c.planted == Planted::SymbolicLink || c.planted == Planted::DanglingLink;
      EXPECT_EQ(fs::is_symlink(status), link) << name;
      EXPECT_EQ(fs::is_fifo(status), c.planted == Planted::Fifo) << name;
    }
    if (c.planted == Planted::HardLink) {
      // A hard link looks like any regular file, so the count on the target proves that none was
      // replaced: 30 names up to -4 plus the target itself make 31. Links from an earlier case
      // must be gone by then.
      EXPECT_EQ(fs::hard_link_count(target), planted.size() + 1);
    }
  }
}

TEST(PrintSpool, MakesAMissingFolderWithItsParentsWhenThePrintoutBegins) {
  SpoolFolder folder;
  const fs::path dir = fs::path(folder.dir) / "new" / "prints";
  PrintSpool spool(dir, [] { return Printed; });
  SinkPrinter port(spool);
  // Asking for the status must not create anything, so this comes before the check that the parent
  // is still missing.
  EXPECT_EQ(port.ReadPrinterStatus(0), SinkPrinter::Ready) << "a folder that can be made is ready";
  EXPECT_FALSE(fs::exists(fs::path(folder.dir) / "new")) << "made only when a printout needs it";
  Send(port, Bytes);
  port.EndJob(JobOutcome::Complete);
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{Stem + ".pdf", Stem + ".png", Stem + ".prn"}));
}

TEST(PrinterDestination, OneThatCannotBeWrittenIsAPrinterThatIsNotReady) {
  SpoolFolder folder;
  PrintSpool spool(folder.unwritable, [] { return Printed; });
  CountingWait wait;
  DeviceSink device(folder.unwritable / "lp0", std::chrono::seconds(1), wait);
  // Both kinds of destination must look the same to the program: not ready when asked, refusing a
  // byte when written to, and answered by PrintDiagram with a single beep.
  for (ByteSink* sink : std::vector<ByteSink*>{&spool, &device}) {
    SinkPrinter port(*sink);
    EXPECT_FALSE(PrinterReady(port, 0));
    EXPECT_EQ(port.WritePrinterByte(0, 27), SinkPrinter::NotReady);
    // Ends the refused job before the same port is handed to the bench for a printout of its own.
    port.EndJob(JobOutcome::Abandoned);

    TestMachine bench(&port);
    PrintDiagram(bench.zor);
    EXPECT_EQ(bench.log.str(), OneBeep);
  }
  EXPECT_EQ(Listing(folder.dir), std::vector<std::string>{"plain-file"});
}

}  // namespace
