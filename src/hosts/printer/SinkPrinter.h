#pragma once

#include <cstdint>

#include "hosts/printer/ByteSink.h"
#include "platform/PrinterPort.h"

// The printer port of a host that prints into a byte sink: ready while the sink
// can be written, otherwise busy, not selected and in error.
class SinkPrinter final : public PrinterPort {
 public:
  static constexpr uint8_t Ready = printer_status::NotBusy | printer_status::Selected;
  static constexpr uint8_t NotReady = printer_status::IoError;

  explicit SinkPrinter(ByteSink& sink) : Sink(sink) {}
  uint8_t ReadPrinterStatus(int /*printer*/) override { return Sink.Writable() ? Ready : NotReady; }
  uint8_t WritePrinterByte(int /*printer*/, uint8_t byte) override { return Sink.Put(byte) ? Ready : NotReady; }
  void EndJob(JobOutcome outcome) override { Sink.End(outcome); }

 private:
  ByteSink& Sink;
};
