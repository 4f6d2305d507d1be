#include "hosts/desktop/PresentedLog.h"

#include <cstdlib>

PresentedLog::PresentedLog() {
  if (const char* file = std::getenv("ZOR_PRESENTED_LOG")) Log = std::make_unique<std::ofstream>(file);
}

void PresentedLog::Presented(const Surface::Pixels& pixels) {
  if (Log) *Log << std::hex << ScreenHash(pixels) << std::endl;
}

uint64_t ScreenHash(const Surface::Pixels& pixels) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (const uint8_t index : pixels) hash = (hash ^ index) * 0x100000001b3u;
  return hash;
}
