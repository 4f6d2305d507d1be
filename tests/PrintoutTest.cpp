/*
 * Runs the printout against a recording printer and compares the accepted bytes with a stream
 * built from the expected raster and trailer. Each case takes a new machine or port, so counts and
 * accepted bytes start from zero. Status and capacity are set before the call; afterwards the
 * accepted bytes, the counts of readings and writes, the job outcomes and the beep log tell how
 * the printout went.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PrintStream.h"
#include "RecordingPrinter.h"
#include "TestMachine.h"
#include "TestSupport.h"
#include "printout/PrintDiagram.h"
#include "printout/PrinterReadiness.h"

namespace {

std::string DefaultStream() { return BlackRaster() + TrailerBytes(DefaultTrailerLines()); }

TEST(PrintDiagram, BlackScreenSendsTheWholeStream) {
  TestMachine bench;
  PrintDiagram(bench.zor);
  const std::string& sent = bench.printer.Accepted;
  // substr throws when its start lies past the end, so a short stream must stop the test here.
  ASSERT_GE(sent.size(), RasterLength);
  EXPECT_EQ(BlackRaster().size(), RasterLength);
  EXPECT_TRUE(sent.substr(0, RasterLength) == BlackRaster()) << "40 headers, each with 3,840 zero bytes and CR LF";
  EXPECT_EQ(sent.substr(RasterLength), TrailerBytes(DefaultTrailerLines()));
  EXPECT_EQ(bench.printer.Jobs, std::vector<JobOutcome>{JobOutcome::Complete});
  // Writes return a status too, but the recorder counts them apart, so these two are explicit
  // readings only.
  EXPECT_EQ(bench.printer.Readings, 2) << "one fresh reading for readiness, one for paper";
  EXPECT_EQ(bench.printer.Printers, std::vector<int>(bench.printer.Printers.size(), 0));
  EXPECT_EQ(bench.log.str(), "");
}

TEST(PrintDiagram, EachLitPixelSetsItsTwoDotsAndNothingElse) {
  struct Pixel {
    int x, y, color;
  };
  // Where a pixel lands: band y / 12, columns 2x and 2x + 1, byte (y % 12) / 4, and in that byte
  // two bits per row from the top: 192, 48, 12, 3. Pixel (10, 17) is row 5 of band 1, so byte 1,
  // second pair: 48 in columns 20 and 21.
  struct Byte {
    int band, column, byte, value;
  };
  const struct {
    const char* name;
    std::vector<Pixel> pixels;
    std::vector<Byte> bytes;
  } cases[] = {
      {"top left", {{0, 0, 15}}, {{0, 0, 0, 192}, {0, 1, 0, 192}}},
      {"bottom right", {{639, 479, 15}}, {{39, 1278, 2, 3}, {39, 1279, 2, 3}}},
      {"band 1, middle byte", {{10, 17, 15}}, {{1, 20, 1, 48}, {1, 21, 1, 48}}},
      {"colour 1 prints like 15", {{10, 17, 1}}, {{1, 20, 1, 48}, {1, 21, 1, 48}}},
      {"colour 8 prints like 15", {{10, 17, 8}}, {{1, 20, 1, 48}, {1, 21, 1, 48}}},
      {"four stacked rows fill a byte",
       {{300, 40, 7}, {300, 41, 7}, {300, 42, 7}, {300, 43, 7}},
       {{3, 600, 1, 255}, {3, 601, 1, 255}}},
      {"weights of one byte", {{5, 24, 2}, {5, 27, 2}}, {{2, 10, 0, 192 + 3}, {2, 11, 0, 192 + 3}}},
      {"neighbours stay apart",
       {{6, 35, 4}, {7, 36, 4}},
       {{2, 12, 2, 3}, {2, 13, 2, 3}, {3, 14, 0, 192}, {3, 15, 0, 192}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine bench;
    for (const Pixel& p : c.pixels) bench.screen.PutPixel(p.x, p.y, p.color);
    const Surface::Pixels before = bench.screen.Frame();
    PrintDiagram(bench.zor);
    // Starting from the black stream makes any extra dot, or a change in the trailer, fail the
    // comparison.
    std::string expected = DefaultStream();
    for (const Byte& b : c.bytes) expected[RasterByteOffset(b.band, b.column, b.byte)] = static_cast<char>(b.value);
    EXPECT_TRUE(bench.printer.Accepted == expected);
    // Repeats the listed bytes one at a time, because the comparison above reports only true or
    // false.
    for (const Byte& b : c.bytes)
      EXPECT_EQ(static_cast<uint8_t>(bench.printer.Accepted.at(RasterByteOffset(b.band, b.column, b.byte))), b.value)
          << "band " << b.band << " column " << b.column << " byte " << b.byte;
    EXPECT_TRUE(bench.screen.Frame() == before) << "the printout draws nothing";
  }
}

TEST(PrintDiagram, TrailerCarriesTheParameters) {
  ParameterSet changed{};
  LoadDefaults(changed);
  changed.Left = 2.8;
  changed.Right = 3.1;
  changed.Top = 1.4;
  changed.Bottom = -0.25;
  changed.Invis = 200;
  changed.Visible = -3;
  changed.Seed = 0.5;
  changed.FM = 1.25;
  // Only the four lines replaced here may differ from the defaults; reals show five decimals.
  std::vector<std::string> changed_lines = DefaultTrailerLines();
  changed_lines[6] = "Window boundaries: Left: 2.80000   Right: 3.10000";
  changed_lines[7] = "                    Top: 1.40000  Bottom: -0.25000";
  changed_lines[8] = "Iterations:  Invisible: 200   Visible: -3";
  changed_lines[9] = "Seed value: 0.50000    FM: 1.25000";
  ParameterSet defaults{};
  LoadDefaults(defaults);
  const struct {
    const char* name;
    ParameterSet params;
    std::vector<std::string> lines;
  } cases[] = {
      {"defaults", defaults, DefaultTrailerLines()},
      {"changed", changed, changed_lines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine bench;
    bench.zor.Params = c.params;
    PrintDiagram(bench.zor);
    ASSERT_GT(bench.printer.Accepted.size(), RasterLength);
    EXPECT_EQ(bench.printer.Accepted.substr(RasterLength), TrailerBytes(c.lines)) << "no form feed follows";
  }
}

TEST(PrintDiagram, TwoCallsSendTwoIdenticalStreams) {
  TestMachine bench;
  bench.screen.Line(0, 0, 639, 479);
  PrintDiagram(bench.zor);
  // A copy, since Accepted goes on growing with the second printout.
  const std::string first = bench.printer.Accepted;
  PrintDiagram(bench.zor);
  EXPECT_EQ(first.substr(0, 2), "\x1b@");
  EXPECT_TRUE(bench.printer.Accepted == first + first);
  EXPECT_EQ(bench.printer.Jobs, (std::vector<JobOutcome>{JobOutcome::Complete, JobOutcome::Complete}));
}

TEST(PrinterReadiness, EachQuestionIsOneFreshReading) {
  // The rows fit two rules: ready means 0x80 and 0x10 set and 0x08 clear, out of paper means 0x20
  // set. The answers are independent: 0xB0 is ready and out of paper, 0x00 is neither.
  const struct {
    uint8_t status;
    bool ready, out_of_paper;
  } cases[] = {
      {0x90, true, false},  {0xD0, true, false},  {0x91, true, false},  {0xB0, true, true},  {0x10, false, false},
      {0x80, false, false}, {0x98, false, false}, {0x00, false, false}, {0x28, false, true}, {0x20, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "status 0x" << std::hex << int{c.status});
    RecordingPrinter port;
    port.Status = c.status;
    EXPECT_EQ(PrinterReady(port, 0), c.ready);
    EXPECT_EQ(PrinterOutOfPaper(port, 0), c.out_of_paper);
    EXPECT_EQ(port.Readings, 2);
    EXPECT_EQ(port.Printers, (std::vector<int>{0, 0}));
    EXPECT_EQ(PrinterReady(port, 1), c.ready);
    EXPECT_EQ(port.Printers.back(), 1) << "asks the printer it is given";
  }
}

TEST(PrintDiagram, PrinterThatIsNotReadyGetsOneBeepAndNoByte) {
  // The reading count shows which question stopped the printout: 0xB0 passes as ready and fails on
  // paper at the second reading. Capacity 0 makes the recorder answer 0x28 at once, so the first
  // reading already fails.
  const struct {
    const char* name;
    uint8_t status;
    std::optional<size_t> capacity;
    int readings;
  } cases[] = {
      {"busy", 0x10, std::nullopt, 1},      {"not selected", 0x80, std::nullopt, 1},
      {"I/O error", 0x98, std::nullopt, 1}, {"paper out", 0xB0, std::nullopt, 2},
      {"full from the start", 0x90, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine bench;
    bench.printer.Status = c.status;
    bench.printer.Capacity = c.capacity;
    PrintDiagram(bench.zor);
    EXPECT_EQ(bench.log.str(), OneBeep);
    EXPECT_EQ(bench.printer.Writes, 0);
    EXPECT_EQ(bench.printer.Readings, c.readings);
    EXPECT_TRUE(bench.printer.Jobs.empty()) << "no job began";
  }
}

TEST(PrintDiagram, FailedWriteAbandonsThePrintoutWithOneBeep) {
  const size_t full = DefaultStream().size();
  // Each capacity is the number of bytes accepted, so the byte at that offset is the refused one.
  // With 1, ESC gets through and @ does not. Column 1280 is one past the last, so band 17 has all
  // its dots by then.
  const struct {
    const char* name;
    size_t capacity;
  } cases[] = {
      {"inside the reset", 1},
      {"at the first band header", 5},
      {"inside a column of band 0", 5 + 5 + 1000},
      {"at a band end", RasterByteOffset(17, 1280, 0)},
      {"inside the text spacing", RasterLength - 1},
      {"at the first trailer line", RasterLength},
      {"inside the trailer", RasterLength + 100},
      {"at the last byte", full - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine bench;
    bench.printer.Capacity = c.capacity;
    PrintDiagram(bench.zor);
    EXPECT_TRUE(bench.printer.Accepted == DefaultStream().substr(0, c.capacity));
    // The recorder counts the refused byte as well: capacity 5 gives 6 writes.
    EXPECT_EQ(bench.printer.Writes, static_cast<int>(c.capacity) + 1) << "nothing is tried after the failed byte";
    EXPECT_EQ(bench.printer.Jobs, std::vector<JobOutcome>{JobOutcome::Abandoned});
    EXPECT_EQ(bench.log.str(), OneBeep);
  }

  TestMachine exact;
  // The recorder refuses only a byte that finds it full, so the last byte still returns the normal
  // status.
  exact.printer.Capacity = full;
  PrintDiagram(exact.zor);
  EXPECT_EQ(exact.printer.Jobs, std::vector<JobOutcome>{JobOutcome::Complete}) << "room for exactly the printout";
  EXPECT_EQ(exact.log.str(), "");
}

}  // namespace
