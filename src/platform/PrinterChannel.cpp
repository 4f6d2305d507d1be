/*
 * Sends bytes singly to printer 0 until a status lacks Selected; the last status decides the
 * result.
 */
#include "platform/PrinterChannel.h"

#include "platform/PrinterPort.h"

ChannelResult PrinterChannel::Write(std::span<const uint8_t> bytes) {
  // An empty span sends nothing and returns Ok through this starting value.
  uint8_t status = printer_status::Selected;
  for (uint8_t byte : bytes) {
    status = Port.WritePrinterByte(0, byte);
    if ((status & printer_status::Selected) == 0) break;
  }
  if (status & printer_status::Selected) return ChannelResult::Ok;
  return (status & printer_status::OutOfPaper) ? ChannelResult::PaperOut : ChannelResult::Failed;
}
