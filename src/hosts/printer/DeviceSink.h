#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "hosts/printer/ByteSink.h"
#include "hosts/printer/DeviceWait.h"

// Raw bytes appended to a device node, a FIFO or a file, opened when a printout
// needs it and closed when it ends, so a printer switched on later is found then.
// Nothing here blocks: the device is opened and written without blocking, and
// while it takes nothing the host's wait keeps the program alive. A device that
// takes no byte for the patience given, or cannot be opened in that time, has
// failed. The bytes are collected and written in large pieces, so a failing device
// shows at a byte a little after the one it failed at, and at the latest when the
// printout ends.
class DeviceSink final : public ByteSink {
 public:
  static constexpr size_t PieceBytes = 16384;

  DeviceSink(std::filesystem::path path, std::chrono::seconds patience, DeviceWait& wait)
      : Path(std::move(path)), Patience(patience), Wait(wait) {}
  ~DeviceSink() override;
  DeviceSink(const DeviceSink&) = delete;
  DeviceSink& operator=(const DeviceSink&) = delete;

  bool Writable() override;
  bool Put(uint8_t byte) override;
  // Sends what is still collected first when the printout is complete.
  std::optional<PrintoutNote> End(JobOutcome outcome) override;
  std::optional<PrintoutNote> Trouble() const override { return Problem; }

 private:
  bool Open();
  bool Drain();
  bool WaitedTooLong(std::chrono::steady_clock::time_point since);
  void Close();

  std::filesystem::path Path;
  std::chrono::seconds Patience;
  DeviceWait& Wait;
  int Fd = -1;
  std::vector<uint8_t> Collected;
  std::optional<PrintoutNote> Problem;  // of the printout under way, or of the last try to open
};
