#include "printout/PrintDiagram.h"

#include "platform/Beep.h"
#include "platform/PrinterChannel.h"
#include "platform/PrinterPort.h"
#include "printout/PrinterReadiness.h"
#include "printout/RasterDump.h"
#include "printout/Trailer.h"
#include "state/Zor.h"

// A write that fails mid-stream abandons this printout only: one beep, and the
// caller keeps its diagram and every parameter, rather than the program ending.
void PrintDiagram(Zor& zor) {
  if (!PrinterCanStart(zor)) return;
  PrinterPort& port = zor.Pc.Printer;
  PrinterChannel channel(port);
  if (SendRasterDump(zor.Screen, channel) && SendTrailer(zor.Params, channel)) {
    port.EndJob(JobOutcome::Complete);
    return;
  }
  port.EndJob(JobOutcome::Abandoned);
  Beep(zor.Pc.Sound);
}
