#include "hosts/printer/DeviceSink.h"

bool DeviceSink::Writable() {
  if (!Out.is_open()) Out.open(Path, std::ios::binary | std::ios::app);
  return Out.good();
}

bool DeviceSink::Put(uint8_t byte) {
  if (!Writable()) return false;
  Out.put(static_cast<char>(byte));
  return Out.good();
}

void DeviceSink::End(JobOutcome /*outcome*/) {
  Out.close();
  Out.clear();
}
