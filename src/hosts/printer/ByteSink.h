#pragma once

#include <cstdint>

#include "platform/PrinterPort.h"

// Where a host's printer bytes go: a device, a file or the spool.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Whether a byte could be taken now.
  virtual bool Writable() = 0;
  // False when the destination failed; the byte is lost then.
  virtual bool Put(uint8_t byte) = 0;
  // The printout has ended, whole or abandoned.
  virtual void End(JobOutcome outcome) = 0;
};
