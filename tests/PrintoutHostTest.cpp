/*
 * Runs the headless host on scripted keys and checks what reaches its printer and log files.
 * Expected streams come from PrintStream.h or from a session run inside the test, so the host is
 * held to the same screens and bytes as the program under it. The parameterised tests repeat this
 * for each way of sweeping, whose options are appended to the host's own. The last two tests skip
 * the command line: one watches the printer file during a run, the other turns a session's stream
 * into a page.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CommandScreen.h"
#include "PrintStream.h"
#include "TestSupport.h"
#include "hosts/png/IndexedPng.h"
#include "hosts/printer/PrintSpool.h"
#include "hosts/printer/SinkPrinter.h"

namespace fs = std::filesystem;

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // Moves on by one character, so overlapping matches would count too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The headless host with its printer and log in files.
struct PrintingRun {
  PrintingRun(const std::string& keys, std::vector<std::string> options = {}) {
    const std::string dir = TempDir("printing");
    options.insert(options.end(), {"--printer", dir + "/printer", "--log", dir + "/log"});
    // The files are read only after this returns, when the run is over.
    Host = RunHeadlessHost(options, keys);
    Printer = ReadFile(dir + "/printer");
    Log = ReadFile(dir + "/log");
  }
  HostRun Host;
  std::string Printer;
  std::string Log;
};

class PrintoutThroughTheHost : public EverySweep {
 protected:
  PrintingRun Print(const std::string& keys, std::vector<std::string> options = {}) const {
    const std::vector<std::string> sweep = HostOptions();
    options.insert(options.end(), sweep.begin(), sweep.end());
    return PrintingRun(keys, options);
  }
};
INSTANTIATE_FOR_EVERY_SWEEP(PrintoutThroughTheHost);

// Diagram view of the defaults; P prints it, then the program quits.
const std::string PrintDefaults = CommandKeys({"I"}) + "p" + "QUIT\r" + "q";

TEST_P(PrintoutThroughTheHost, PAtTheDiagramSendsTheScreenThenTheSummary) {
  // The last screen of this session is the diagram at the moment P would be pressed, which the
  // printed raster must reproduce.
  const Session session = RunSession(CommandKeys({"I"}), Settings());
  ASSERT_FALSE(session.Screens.empty());
  const Surface::Pixels& view = session.Screens.back();

  const PrintingRun run = Print(PrintDefaults);
  EXPECT_EQ(run.Host.ExitCode, 0);
  EXPECT_TRUE(run.Printer == RasterOf(view) + TrailerBytes(DefaultTrailerLines()));
  EXPECT_EQ(Count(run.Log, "tone"), 0u);
}

TEST_P(PrintoutThroughTheHost, PrintOnAndPGiveTwoIdenticalStreams) {
  const PrintingRun once = Print(PrintDefaults);
  // The P command switches printing on, so the sweep prints by itself when it ends, and the key p
  // at the view prints the same diagram again.
  const PrintingRun twice = Print(CommandKeys({"P", "I"}) + "p" + "QUIT\r" + "q");
  EXPECT_EQ(twice.Host.ExitCode, 0);
  ASSERT_FALSE(once.Printer.empty());
  EXPECT_TRUE(twice.Printer == once.Printer + once.Printer);
}

TEST_P(PrintoutThroughTheHost, PrinterNotReadyBeepsOnceAndSendsNothing) {
  // Ready takes more than the channel asks of a single write: 0x10 and 0xB0 have the selected bit
  // and would let a write through, yet here not one byte may be sent.
  for (const char* status : {"0x10", "0x80", "0x98", "0xB0"}) {
    SCOPED_TRACE(status);
    const PrintingRun run = Print(PrintDefaults, {"--printer-status", status});
    EXPECT_EQ(run.Host.ExitCode, 0);
    EXPECT_EQ(run.Printer, "");
    EXPECT_EQ(Count(run.Log, OneBeep), 1u);
    // Counting bare tones as well rules out a beep of another shape beside the expected one.
    EXPECT_EQ(Count(run.Log, "tone"), 1u);
    // 112 is the code of p, so the beep has to follow directly on the log line of that key.
    EXPECT_NE(run.Log.find(" 112\n" + std::string(OneBeep)), std::string::npos) << "the beep answers P";
  }
}

TEST_P(PrintoutThroughTheHost, PrinterThatFailsMidwayBeepsAndTheViewGoesOn) {
  const std::string full = Print(PrintDefaults).Printer;
  ASSERT_GT(full.size(), RasterLength);
  // Print on: the printout follows the sweep; x then closes the view.
  const std::string keys = CommandKeys({"P", "I"}) + "x" + "QUIT\r" + "q";
  const struct {
    const char* name;
    size_t capacity;
  } cases[] = {
      {"at the start", 0},
      {"inside a band", RasterByteOffset(20, 640, 1)},
      {"inside the trailer", RasterLength + 120},
  };
  // The middle row stops at 5 + 20 * 3847 + 5 + 640 * 3 + 1 = 78871 bytes, in the middle of a
  // column in the middle of the raster.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintingRun run = Print(keys, {"--printer-capacity", std::to_string(c.capacity)});
    EXPECT_EQ(run.Host.ExitCode, 0) << "the program goes on and quits normally";
    EXPECT_TRUE(run.Printer == full.substr(0, c.capacity));
    EXPECT_EQ(Count(run.Log, "tone"), 1u);
    const size_t beep = run.Log.find(OneBeep);
    // Must stop the test when there is no beep, because the substr below would start from a
    // meaningless position.
    ASSERT_NE(beep, std::string::npos);
    const std::string next = run.Log.substr(beep + std::string(OneBeep).size());
    // 120 is the code of x: the line right after the beep shows the view reading its next key.
    EXPECT_EQ(next.substr(0, next.find('\n')).ends_with(" 120"), true) << "the view reads the next key: " << next;

    SessionSettings settings = Settings();
    settings.PrinterCapacity = c.capacity;
    const Session session = RunSession(CommandKeys({"P", "I"}) + "x", settings);
    ASSERT_GE(session.Screens.size(), 2u);
    // A failed printout must not switch printing off: the panel shown after x still says Yes.
    ExpectPanelRow(session.Screens.back(), "Print:   Yes");
  }
}

// The printer file is read while the program runs, so the printout is all in it as
// soon as it ends: here at the key read that follows it.
TEST_P(PrintoutThroughTheHost, PrinterFileHoldsTheWholePrintoutWhenItEnds) {
  // There are no quit keys, so the run ends when the input does, and the read that finds no more
  // keys comes after the printout.
  const std::string keys = CommandKeys({"I"}) + "p";
  const std::string whole = RunSession(keys, Settings()).Printer;
  ASSERT_GT(whole.size(), RasterLength);

  const std::string path = TempDir("printer-file") + "/printer";
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  std::string at_last_key;
  HeadlessOptions options;
  options.PrinterSink = &file;
  options.Plan = ForcedPlan(GetParam());
  // Each key read overwrites the copy, so the last one stays. The stream is still open at that
  // point, and bytes left in its buffer would be missing from the file.
  options.OnKeyRead = [&](int, const Surface&) { at_last_key = ReadFile(path); };
  std::istringstream key_stream(keys);
  std::ostringstream out;
  HeadlessMachine(options, key_stream, out).Run();
  // The sizes are compared first because they make a readable message, unlike the plain true or
  // false of the full comparison.
  EXPECT_EQ(at_last_key.size(), whole.size());
  EXPECT_TRUE(at_last_key == whole);
}

// The page a spool saves of a real diagram: the screen at 2 x 2 dots a pixel, the
// summary under it, and the summary kept in the picture.
TEST_P(PrintoutThroughTheHost, GoldenPage) {
  const Session session = RunSession(CommandKeys({"L=2.8", "V=64", "G", "C", "I"}) + "p", Settings());
  ASSERT_GT(session.Printer.size(), RasterLength);
  const fs::path dir = TempDir("page");
  // The fixed time gives the file name that is opened below.
  PrintSpool spool(dir, [] { return SpoolTime{2026, 5, 6, 7, 8, 9}; });
  SinkPrinter port(spool);
  for (char byte : session.Printer) port.WritePrinterByte(0, static_cast<uint8_t>(byte));
  port.EndJob(JobOutcome::Complete);

  const std::optional<IndexedImage> page = ReadIndexedPng(dir / "zor-print-20260506-070809.png");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->Texts.size(), 1u);
  EXPECT_NE(page->Texts[0].Text.find("Window boundaries: Left: 2.80000   Right: 3.00000\n"), std::string::npos);
  EXPECT_NE(page->Texts[0].Text.find("Iterations:  Invisible: 1   Visible: 64\n"), std::string::npos);
  ExpectGoldenImage(*page, "page-left-2.8-visible-64-grid");
}

}  // namespace
