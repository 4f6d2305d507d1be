/*
 * Runs one session without a fault, then repeats it with a printer that stops accepting bytes at
 * many chosen points. Each faulty run must keep exactly the bytes before the stop, beep once, and
 * otherwise match the first run in log and screens. The stopping points come from the stream
 * layout in PrintStream.h, so a change to that layout changes them as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "PrintStream.h"
#include "TestSupport.h"

namespace {

// A diagram with its grid and labels, printed from the view with P; then the
// session goes on with one more line.
const std::string Keys = "xG\rI\rpL=2\r";

// Removes whole beeps, so that what remains can be compared with the log of a run that had none.
std::string WithoutBeeps(std::string log) {
  const std::string beep = OneBeep;
  for (size_t at; (at = log.find(beep)) != std::string::npos;) log.erase(at, beep.size());
  return log;
}

int Beeps(const std::string& log) {
  int beeps = 0;
  for (size_t at = 0; (at = log.find("tone 200", at)) != std::string::npos; ++at) ++beeps;
  return beeps;
}

// Where the printer stops taking bytes: inside and at the edges of every operation
// of every band, inside random columns, and all through the trailer.
std::vector<uint64_t> Capacities(size_t stream_length) {
  // The first values stop inside the opening commands, the next two inside the closing spacing
  // command, and the last one refuses just the final byte.
  std::vector<uint64_t> capacities{0, 1, 2, 3, 4, RasterLength - 2, RasterLength - 1, stream_length - 1};
  // The fixed seed gives the same capacities on each run, so a failure can be repeated.
  std::mt19937 random(7);
  // Columns 0 and 1279 are left out because the loop below adds the edges of each band itself.
  std::uniform_int_distribution<int> column(1, 1278), byte(0, 2);
  for (int band = 0; band < 40; ++band) {
    const size_t header = RasterByteOffset(band, 0, 0) - 5;
    // Column 1280 is one past the data, so its bytes 0 and 1 are the band's CR and LF.
    for (const size_t at : {header, header + 1, header + 4, RasterByteOffset(band, 0, 0),
                            RasterByteOffset(band, column(random), byte(random)), RasterByteOffset(band, 1279, 2),
                            RasterByteOffset(band, 1280, 0), RasterByteOffset(band, 1280, 1)})
      capacities.push_back(at);
  }
  for (size_t at = RasterLength; at < stream_length; at += 7) capacities.push_back(at);
  return capacities;
}

using PrinterFault = EverySweep;
INSTANTIATE_FOR_EVERY_SWEEP(PrinterFault);

TEST_P(PrinterFault, AFailingPrinterKeepsAPrefixOfTheStreamBeepsOnceAndTheSessionGoesOn) {
  const Session whole = RunSession(Keys, Settings());
  ASSERT_GT(whole.Printer.size(), RasterLength);
  // The reference must be free of beeps, or removing them from the faulty log could not make the
  // two equal.
  ASSERT_EQ(Beeps(whole.Log), 0);
  const std::vector<uint64_t> capacities = Capacities(whole.Printer.size());
  for (const uint64_t capacity : capacities) {
    SCOPED_TRACE(testing::Message() << "capacity " << capacity);
    const Session failed = RunSession(Keys, {.PrinterCapacity = capacity, .Sweep = GetParam()});
    // Compared inside EXPECT_TRUE, so that a mismatch does not print two streams of over 150,000
    // bytes.
    EXPECT_TRUE(failed.Printer == whole.Printer.substr(0, capacity)) << failed.Printer.size() << " bytes accepted";
    EXPECT_EQ(Beeps(failed.Log), 1);
    EXPECT_EQ(WithoutBeeps(failed.Log), whole.Log) << "every key read as without the fault";
    EXPECT_TRUE(failed.Screens == whole.Screens) << "every screen as without the fault";
    // One bad capacity tends to mean many, and each costs a whole session, so the first one ends
    // the loop.
    if (HasFailure()) break;
  }

  // The boundary case: capacity equal to the stream's length refuses nothing, while one byte less,
  // tested above, must beep.
  const Session exact = RunSession(Keys, {.PrinterCapacity = whole.Printer.size(), .Sweep = GetParam()});
  EXPECT_EQ(Beeps(exact.Log), 0) << "room for exactly the printout";
}

}  // namespace
