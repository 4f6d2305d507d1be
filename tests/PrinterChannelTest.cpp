/*
 * Checks that the channel passes bytes to the printer port unchanged and in order, and that the
 * status returned for each write decides whether it goes on. The recording port supplies the
 * statuses and counts the writes, which shows where the channel stopped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "RecordingPrinter.h"
#include "platform/PrinterChannel.h"

namespace {

// Bit 0x10, selected, is enough to go on, whatever else is set. Without it the write fails, and
// bit 0x20 tells paper out from other failures: 0xB0 passes, while 0xA8, with 0x10 clear, is
// PaperOut.
TEST(PrinterChannel, TheSelectedBitDecidesAndAFailureDropsTheRest) {
  const struct {
    const char* name;
    uint8_t status;
    std::optional<size_t> capacity;
    uint8_t status_when_full;
    ChannelResult result;
    // The refused byte was still handed over, so a port that takes two bytes sees three writes,
    // and the remaining two of the five are never tried.
    int writes;  // bytes handed to the port, the failing one included
  } cases[] = {
      {"ready", 0x90, std::nullopt, 0x28, ChannelResult::Ok, 5},
      {"selected alone", 0x10, std::nullopt, 0x28, ChannelResult::Ok, 5},
      {"busy and I/O error ignored", 0x18, std::nullopt, 0x28, ChannelResult::Ok, 5},
      {"paper-out bit ignored while selected", 0xB0, std::nullopt, 0x28, ChannelResult::Ok, 5},
      {"time-out bit ignored while selected", 0x91, std::nullopt, 0x28, ChannelResult::Ok, 5},
      {"not selected", 0x80, std::nullopt, 0x28, ChannelResult::Failed, 1},
      {"I/O error, not selected", 0x08, std::nullopt, 0x28, ChannelResult::Failed, 1},
      {"nothing set", 0x00, std::nullopt, 0x28, ChannelResult::Failed, 1},
      {"paper out, not selected", 0x20, std::nullopt, 0x28, ChannelResult::PaperOut, 1},
      {"paper out and I/O error", 0xA8, std::nullopt, 0x28, ChannelResult::PaperOut, 1},
      {"fails after two bytes, paper out", 0x90, 2, 0x28, ChannelResult::PaperOut, 3},
      {"fails after two bytes, not selected", 0x90, 2, 0x88, ChannelResult::Failed, 3},
      {"fails on the last byte", 0x90, 4, 0x00, ChannelResult::Failed, 5},
  };
  // The closing zero is data like the rest: a channel that took it for a terminator would make
  // four writes instead of five.
  const std::vector<uint8_t> bytes{27, 64, 13, 10, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPrinter port;
    port.Status = c.status;
    port.Capacity = c.capacity;
    port.StatusWhenFull = c.status_when_full;
    PrinterChannel channel(port);
    EXPECT_EQ(channel.Write(bytes), c.result);
    EXPECT_EQ(port.Writes, c.writes);
    EXPECT_EQ(port.Readings, 0) << "the channel only writes";
    EXPECT_EQ(port.Printers, std::vector<int>(c.writes, 0)) << "always the first port";
  }
}

TEST(PrinterChannel, EveryByteArrivesUnchangedAndInOrder) {
  std::vector<uint8_t> bytes;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<uint8_t>(value));
  RecordingPrinter port;
  PrinterChannel channel(port);
  ASSERT_EQ(channel.Write(bytes), ChannelResult::Ok);
  // A second write must continue right after the first, with nothing added between them.
  ASSERT_EQ(channel.Write(std::vector<uint8_t>{13, 10}), ChannelResult::Ok);
  bytes.insert(bytes.end(), {13, 10});
  EXPECT_EQ(port.Accepted, std::string(bytes.begin(), bytes.end()));
}

}  // namespace
