#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/PrinterPort.h"

// A printer port that records what reaches it. Readings and writes return Status
// until Capacity bytes are accepted, then StatusWhenFull (the byte that meets a
// full printer is not accepted).
class RecordingPrinter final : public PrinterPort {
 public:
  uint8_t Status = 0x90;
  std::optional<size_t> Capacity;
  uint8_t StatusWhenFull = 0x28;

  std::string Accepted;
  int Writes = 0;
  int Readings = 0;
  std::vector<JobOutcome> Jobs;
  std::vector<int> Printers;  // every printer number asked for, readings and writes alike

  uint8_t ReadPrinterStatus(int printer) override {
    Printers.push_back(printer);
    ++Readings;
    return Full() ? StatusWhenFull : Status;
  }
  uint8_t WritePrinterByte(int printer, uint8_t byte) override {
    Printers.push_back(printer);
    ++Writes;
    if (Full()) return StatusWhenFull;
    Accepted.push_back(static_cast<char>(byte));
    return Status;
  }
  void EndJob(JobOutcome outcome) override { Jobs.push_back(outcome); }

 private:
  bool Full() const { return Capacity && Accepted.size() >= *Capacity; }
};
