#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "hosts/desktop/DesktopNotice.h"
#include "hosts/desktop/PrintQueue.h"
#include "hosts/printer/ByteSink.h"
#include "hosts/printer/DeviceWait.h"
#include "hosts/printer/SinkPrinter.h"
#include "platform/PrinterPort.h"
#include "platform/Speaker.h"

class PrintSpool;

// Where the desktop's printouts go: spooled into a folder, and from there to a
// printer queue when one is named; or raw to a device when one is named.
struct PrintDestination {
  std::filesystem::path SpoolDir = ".";
  std::filesystem::path Device;
  std::chrono::seconds DeviceTimeout{60};  // a slow printer holds the line while it prints a band
  std::string Queue{};                     // a queue of the printing service, or PrintQueue::Default
};

// The printer port of the desktop. Each outcome goes to the report as one line:
// after a printout, where it went or why it did not get there; at a status reading
// that finds the destination not ready, why. A printout that fails only as it
// ends, when its last bytes reach the device, its files are saved or its job is
// handed to the printer queue, beeps as one that fails midway does. A printout
// saved and sent to a queue is told as one line: the files, then the job. A window
// closed while the job is handed over ends the program, after a line that says so.
class DesktopPrinter final : public PrinterPort {
 public:
  DesktopPrinter(const PrintDestination& destination, DeviceWait& wait, Speaker& sound, DesktopTell report);

  uint8_t ReadPrinterStatus(int printer) override;
  uint8_t WritePrinterByte(int printer, uint8_t byte) override { return Port.WritePrinterByte(printer, byte); }
  void EndJob(JobOutcome outcome) override;
  // At start-up, before any printout: a print folder that cannot take one is told.
  void TellIfFolderUnusable();

 private:
  std::unique_ptr<ByteSink> MakeSink(const PrintDestination& destination, DeviceWait& wait);
  void Tell(const std::optional<PrintoutNote>& note) const;

  PrintSpool* Spool = nullptr;  // the sink, when printouts are saved
  std::unique_ptr<ByteSink> Sink;
  SinkPrinter Port;
  Speaker& Sound;
  DesktopTell Report;
  std::optional<PrintQueue> Queue;
};
