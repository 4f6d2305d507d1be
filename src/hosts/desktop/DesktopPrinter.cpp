/*
 * Passes printer bytes through a port into a sink, which either spools files or writes to a
 * device, and turns the sink's notes into reports. EndJob ends the sink first; only the note of a
 * saved spool goes on to the queue, whose outcome then replaces the sink's in deciding the beep.
 */
#include "hosts/desktop/DesktopPrinter.h"

#include "hosts/printer/DeviceSink.h"
#include "hosts/printer/PrintSpool.h"
#include "platform/Beep.h"
#include "platform/ProgramEnd.h"

DesktopPrinter::DesktopPrinter(const PrintDestination& destination, DeviceWait& wait, Speaker& sound,
                               DesktopTell report)
    : Sink(MakeSink(destination, wait)), Port(*Sink), Sound(sound), Report(std::move(report)) {
  if (!destination.Queue.empty()) Queue.emplace(destination.Queue, destination.DeviceTimeout, wait);
}

std::unique_ptr<ByteSink> DesktopPrinter::MakeSink(const PrintDestination& destination, DeviceWait& wait) {
  if (!destination.Device.empty())
    return std::make_unique<DeviceSink>(destination.Device, destination.DeviceTimeout, wait);
  auto spool = std::make_unique<PrintSpool>(destination.SpoolDir);
  // This runs while Sink is being initialized. Spool is declared before Sink, so its nullptr
  // initializer has already run and cannot wipe this pointer.
  Spool = spool.get();
  return spool;
}

uint8_t DesktopPrinter::ReadPrinterStatus(int printer) {
  const uint8_t status = Port.ReadPrinterStatus(printer);
  if (status == SinkPrinter::NotReady) Tell(Sink->Trouble());
  return status;
}

void DesktopPrinter::EndJob(JobOutcome outcome) {
  const std::optional<PrintoutNote> note = Sink->End(outcome);
  if (!note) return;
  DesktopNotice notice = NoticeOf(*note);
  bool delivered = Delivered(*note);
  // A saved printout goes to the printer as its PDF, titled with its name.
  if (Queue && Spool && note->What == PrintoutNote::Kind::Saved) {
    PrintoutNote queued;
    // The files are already saved if the hand-over ends the program, so that is told before the
    // exception goes on; the report and beep below are then skipped.
    try {
      queued = Queue->Send(Spool->LastPdf(), note->Paths.front().stem().string());
    } catch (const ProgramEnd&) {
      Report(PlainNotice("the printout was saved but not sent to " + Queue->Name()));
      throw;
    }
    notice = NoticeOf(*note, queued);
    delivered = Delivered(queued);
  }
  Report(notice);
  // A job ended with another outcome makes no beep here, even when undelivered.
  if (outcome == JobOutcome::Complete && !delivered) Beep(Sound);
}

void DesktopPrinter::Tell(const std::optional<PrintoutNote>& note) const {
  if (note) Report(NoticeOf(*note));
}

void DesktopPrinter::TellIfFolderUnusable() {
  if (Sink->Writable()) return;
  const std::optional<PrintoutNote> trouble = Sink->Trouble();
  if (trouble && trouble->What == PrintoutNote::Kind::NotSaved) Tell(Unusable(trouble->Paths.front(), trouble->Error));
}
