#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "hosts/printer/DeviceSink.h"
#include "hosts/printer/PrintSpool.h"
#include "hosts/printer/SinkPrinter.h"
#include "platform/PrinterPort.h"

// Where the desktop's printouts go: spooled into a folder, or raw to a device when
// one is named.
struct PrintDestination {
  std::filesystem::path SpoolDir = ".";
  std::filesystem::path Device;
};

// The printer port of the desktop. After each printout it writes one line to the
// report stream naming where the printout went.
class DesktopPrinter final : public PrinterPort {
 public:
  DesktopPrinter(const PrintDestination& destination, std::ostream& report);

  uint8_t ReadPrinterStatus(int printer) override { return Port.ReadPrinterStatus(printer); }
  uint8_t WritePrinterByte(int printer, uint8_t byte) override { return Port.WritePrinterByte(printer, byte); }
  void EndJob(JobOutcome outcome) override;

 private:
  std::unique_ptr<PrintSpool> Spool;
  std::unique_ptr<DeviceSink> Device;
  std::filesystem::path DevicePath;
  SinkPrinter Port;
  std::ostream& Report;
};
