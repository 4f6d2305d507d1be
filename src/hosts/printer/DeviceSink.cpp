#include "hosts/printer/DeviceSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

DeviceSink::~DeviceSink() { Close(); }

bool DeviceSink::Writable() {
  if (Fd < 0) Fd = open(Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  return Fd >= 0;
}

bool DeviceSink::Put(uint8_t byte) {
  if (!Writable()) return false;
  ssize_t written;
  do written = write(Fd, &byte, 1);
  while (written < 0 && errno == EINTR);
  return written == 1;
}

void DeviceSink::End(JobOutcome /*outcome*/) { Close(); }

void DeviceSink::Close() {
  if (Fd >= 0) close(Fd);
  Fd = -1;
}
