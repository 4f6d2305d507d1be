#include "hosts/desktop/DesktopPrinter.h"

#include "hosts/printer/DeviceSink.h"
#include "hosts/printer/PrintSpool.h"
#include "platform/Beep.h"

namespace {

std::unique_ptr<ByteSink> SinkFor(const PrintDestination& destination, DeviceWait& wait) {
  if (destination.Device.empty()) return std::make_unique<PrintSpool>(destination.SpoolDir);
  return std::make_unique<DeviceSink>(destination.Device, destination.DeviceTimeout, wait);
}

}  // namespace

DesktopPrinter::DesktopPrinter(const PrintDestination& destination, DeviceWait& wait, Speaker& sound,
                               PrintReport report)
    : Sink(SinkFor(destination, wait)), Port(*Sink), Sound(sound), Report(std::move(report)) {}

uint8_t DesktopPrinter::ReadPrinterStatus(int printer) {
  const uint8_t status = Port.ReadPrinterStatus(printer);
  if (status == SinkPrinter::NotReady) Tell(Sink->Trouble());
  return status;
}

void DesktopPrinter::EndJob(JobOutcome outcome) {
  const std::optional<PrintoutNote> note = Sink->End(outcome);
  Tell(note);
  if (outcome == JobOutcome::Complete && note && !Delivered(*note)) Beep(Sound);
}

void DesktopPrinter::Tell(const std::optional<PrintoutNote>& note) const {
  if (note) Report(NoteText(*note));
}

void DesktopPrinter::TellIfFolderUnusable() {
  if (Sink->Writable()) return;
  const std::optional<PrintoutNote> trouble = Sink->Trouble();
  if (trouble && trouble->What == PrintoutNote::Kind::NotSaved) Tell(Unusable(trouble->Paths.front(), trouble->Error));
}
