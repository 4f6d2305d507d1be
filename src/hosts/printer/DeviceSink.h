#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "hosts/printer/ByteSink.h"

// Raw bytes appended to a device node or a file, opened when a printout needs it
// and closed when it ends, so a printer switched on later is found then. Each byte
// is written through at once, so a failing device shows at the byte that failed.
class DeviceSink final : public ByteSink {
 public:
  explicit DeviceSink(std::filesystem::path path) : Path(std::move(path)) {}
  ~DeviceSink() override;
  DeviceSink(const DeviceSink&) = delete;
  DeviceSink& operator=(const DeviceSink&) = delete;

  bool Writable() override;
  bool Put(uint8_t byte) override;
  std::optional<PrintoutNote> End(JobOutcome outcome) override;
  std::optional<PrintoutNote> Trouble() const override { return Problem; }

 private:
  void Close();

  std::filesystem::path Path;
  int Fd = -1;
  std::optional<PrintoutNote> Problem;  // of the printout under way, or of the last try to open
};
