#pragma once

#include <cstdint>

// Status bits of the BIOS printer service.
namespace printer_status {
constexpr uint8_t NotBusy = 0x80;
constexpr uint8_t OutOfPaper = 0x20;
constexpr uint8_t Selected = 0x10;
constexpr uint8_t IoError = 0x08;
}  // namespace printer_status

enum class JobOutcome { Complete, Abandoned };

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // BIOS printer service, function 02h.
  virtual uint8_t ReadPrinterStatus(int printer) = 0;
  // BIOS printer service, function 00h: sends one byte, returns the status after it.
  virtual uint8_t WritePrinterByte(int printer, uint8_t byte) = 0;
  // The printout has ended (no byte is sent); lets a spool close its file.
  virtual void EndJob(JobOutcome outcome) = 0;
};
