/*
 * Decides from the printer's status bits whether a printout may start, and beeps when it may not.
 */
#include "printout/PrinterReadiness.h"

#include "platform/Beep.h"
#include "platform/PrinterPort.h"
#include "state/Zor.h"

bool PrinterReady(PrinterPort& port, int printer) {
  const uint8_t status = port.ReadPrinterStatus(printer);
  return (status & printer_status::NotBusy) && (status & printer_status::Selected) &&
         !(status & printer_status::IoError);
}

bool PrinterOutOfPaper(PrinterPort& port, int printer) {
  return (port.ReadPrinterStatus(printer) & printer_status::OutOfPaper) != 0;
}

bool PrinterCanStart(Zor& zor) {
  constexpr int FirstPort = 0;
  // Paper is checked only after the first test passes, so a ready printer has its status read
  // twice.
  if (!PrinterReady(zor.Pc.Printer, FirstPort) || PrinterOutOfPaper(zor.Pc.Printer, FirstPort)) {
    Beep(zor.Pc.Sound);
    return false;
  }
  return true;
}
