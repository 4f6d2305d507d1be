#include "hosts/desktop/DesktopPrinter.h"

#include <ostream>

namespace {

std::unique_ptr<PrintSpool> SpoolFor(const PrintDestination& destination) {
  if (!destination.Device.empty()) return nullptr;
  return std::make_unique<PrintSpool>(destination.SpoolDir);
}

std::unique_ptr<DeviceSink> DeviceFor(const PrintDestination& destination) {
  if (destination.Device.empty()) return nullptr;
  return std::make_unique<DeviceSink>(destination.Device);
}

}  // namespace

DesktopPrinter::DesktopPrinter(const PrintDestination& destination, std::ostream& report)
    : Spool(SpoolFor(destination)),
      Device(DeviceFor(destination)),
      DevicePath(destination.Device),
      Port(Spool ? static_cast<ByteSink&>(*Spool) : *Device),
      Report(report) {}

void DesktopPrinter::EndJob(JobOutcome outcome) {
  Port.EndJob(outcome);
  if (outcome != JobOutcome::Complete) return;
  if (Device) {
    Report << "zor: printout sent to " << DevicePath.string() << '\n' << std::flush;
    return;
  }
  // A spool that could not save the printout has said so itself.
  const std::vector<std::filesystem::path>& files = Spool->LastSaved();
  if (files.empty()) return;
  Report << "zor: printout saved as";
  for (size_t i = 0; i < files.size(); ++i) Report << (i == 0 ? " " : " and ") << files[i].string();
  Report << '\n' << std::flush;
}
