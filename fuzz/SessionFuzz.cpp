// Whole sessions: every input byte is what one key read returns, from the title
// screen on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "BoundedSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RunBoundedSession(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
