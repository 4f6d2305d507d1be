#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "hosts/printer/ByteSink.h"
#include "hosts/printer/DeviceWait.h"
#include "hosts/printer/SinkPrinter.h"
#include "platform/PrinterPort.h"
#include "platform/Speaker.h"

// Where the desktop's printouts go: spooled into a folder, or raw to a device when
// one is named.
struct PrintDestination {
  std::filesystem::path SpoolDir = ".";
  std::filesystem::path Device;
  std::chrono::seconds DeviceTimeout{60};  // a slow printer holds the line while it prints a band
};

// The printer port of the desktop. Each outcome goes to the report as one line:
// after a printout, where it went or why it did not get there; at a status reading
// that finds the destination not ready, why. A printout that fails only as it
// ends, when its last bytes reach the device or its files are saved, beeps as one
// that fails midway does.
class DesktopPrinter final : public PrinterPort {
 public:
  DesktopPrinter(const PrintDestination& destination, DeviceWait& wait, Speaker& sound, PrintReport report);

  uint8_t ReadPrinterStatus(int printer) override;
  uint8_t WritePrinterByte(int printer, uint8_t byte) override { return Port.WritePrinterByte(printer, byte); }
  void EndJob(JobOutcome outcome) override;
  // At start-up, before any printout: a print folder that cannot take one is told.
  void TellIfFolderUnusable();

 private:
  void Tell(const std::optional<PrintoutNote>& note) const;

  std::unique_ptr<ByteSink> Sink;
  SinkPrinter Port;
  Speaker& Sound;
  PrintReport Report;
};
