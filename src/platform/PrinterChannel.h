#pragma once

#include <cstdint>
#include <span>

class PrinterPort;

enum class ChannelResult : int { Ok = 0, PaperOut = 159, Failed = 160 };

// Byte channel to the first parallel port, one write operation at a time.
class PrinterChannel {
 public:
  explicit PrinterChannel(PrinterPort& port) : Port(port) {}
  ChannelResult Write(std::span<const uint8_t> bytes);

 private:
  PrinterPort& Port;
};
