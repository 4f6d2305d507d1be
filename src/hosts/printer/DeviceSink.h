#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "hosts/printer/ByteSink.h"

// Raw bytes appended to a device node or a file, opened when a printout needs it
// and closed when it ends, so a printer switched on later is found then.
class DeviceSink final : public ByteSink {
 public:
  explicit DeviceSink(std::filesystem::path path) : Path(std::move(path)) {}
  bool Writable() override;
  bool Put(uint8_t byte) override;
  void End(JobOutcome outcome) override;

 private:
  std::filesystem::path Path;
  std::ofstream Out;
};
