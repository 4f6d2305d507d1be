#pragma once

#include <cstdint>
#include <optional>

#include "hosts/printer/PrintoutNote.h"
#include "platform/PrinterPort.h"

// Where a host's printer bytes go: a device, a file or the spool. A sink says
// nothing itself; what became of a printout goes back to its owner as a note.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Whether a byte could be taken now; when not, Trouble() says why.
  virtual bool Writable() = 0;
  // False when the destination failed; the byte is lost then, and Trouble() says why.
  virtual bool Put(uint8_t byte) = 0;
  // The printout has ended, whole or abandoned: where it went, or why it did not get
  // there; nothing for a printout abandoned while its destination was fine.
  virtual std::optional<PrintoutNote> End(JobOutcome outcome) = 0;
  // Why the destination last refused a byte or was not ready.
  virtual std::optional<PrintoutNote> Trouble() const = 0;
};
