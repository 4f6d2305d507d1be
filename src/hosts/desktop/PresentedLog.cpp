/*
 * Appends a line to an optional log for each screen presented, flushed at once so that a reader
 * can follow along.
 */
#include "hosts/desktop/PresentedLog.h"

#include <cstdlib>

#include "hosts/keys/TypedText.h"

PresentedLog::PresentedLog() {
  // Opening the file empties what an earlier run left in it.
  if (const char* file = std::getenv("ZOR_PRESENTED_LOG")) Log = std::make_unique<std::ofstream>(file);
}

void PresentedLog::Presented(const Surface::Pixels& pixels, const std::optional<DiagramWindow>& diagram) {
  if (!Log) return;
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Start);
  *Log << std::hex << ScreenHash(pixels) << std::dec << ' ' << since.count();
  if (diagram) *Log << ' ' << WindowLine(*diagram);
  *Log << std::endl;
}

uint64_t ScreenHash(const Surface::Pixels& pixels) {
  uint64_t hash = 0xcbf29ce484222325u;
  // FNV-1a takes the exclusive or before the product, which wraps at 64 bits.
  for (const uint8_t index : pixels) hash = (hash ^ index) * 0x100000001b3u;
  return hash;
}
