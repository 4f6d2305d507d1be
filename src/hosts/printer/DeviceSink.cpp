#include "hosts/printer/DeviceSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

DeviceSink::~DeviceSink() { Close(); }

bool DeviceSink::Writable() {
  if (Fd >= 0) return !Problem;
  Fd = open(Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (Fd < 0) {
    Problem = NotSent(Path, errno);
    return false;
  }
  Problem.reset();
  return true;
}

bool DeviceSink::Put(uint8_t byte) {
  if (!Writable()) return false;
  ssize_t written;
  do written = write(Fd, &byte, 1);
  while (written < 0 && errno == EINTR);
  if (written == 1) return true;
  Problem = NotSent(Path, written < 0 ? errno : EIO);
  return false;
}

std::optional<PrintoutNote> DeviceSink::End(JobOutcome outcome) {
  const bool opened = Fd >= 0;
  Close();
  if (Problem) return Problem;
  if (outcome == JobOutcome::Complete && opened) return SentTo(Path);
  return std::nullopt;
}

void DeviceSink::Close() {
  if (Fd >= 0) close(Fd);
  Fd = -1;
}
