#include "hosts/desktop/DesktopPrinter.h"

#include "hosts/printer/DeviceSink.h"
#include "hosts/printer/PrintSpool.h"

namespace {

std::unique_ptr<ByteSink> SinkFor(const PrintDestination& destination) {
  if (destination.Device.empty()) return std::make_unique<PrintSpool>(destination.SpoolDir);
  return std::make_unique<DeviceSink>(destination.Device);
}

}  // namespace

DesktopPrinter::DesktopPrinter(const PrintDestination& destination, PrintReport report)
    : Sink(SinkFor(destination)), Port(*Sink), Report(std::move(report)) {}

uint8_t DesktopPrinter::ReadPrinterStatus(int printer) {
  const uint8_t status = Port.ReadPrinterStatus(printer);
  if (status == SinkPrinter::NotReady) Tell(Sink->Trouble());
  return status;
}

void DesktopPrinter::EndJob(JobOutcome outcome) { Tell(Sink->End(outcome)); }

void DesktopPrinter::Tell(const std::optional<PrintoutNote>& note) const {
  if (note) Report(NoteText(*note));
}

void DesktopPrinter::TellIfFolderUnusable() {
  if (Sink->Writable()) return;
  const std::optional<PrintoutNote> trouble = Sink->Trouble();
  if (trouble && trouble->What == PrintoutNote::Kind::NotSaved) Tell(Unusable(trouble->Paths.front(), trouble->Error));
}
