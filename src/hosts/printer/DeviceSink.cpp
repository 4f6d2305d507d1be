#include "hosts/printer/DeviceSink.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

using Clock = std::chrono::steady_clock;

namespace {

// A FIFO that nobody reads yet, or a device that is busy for now.
bool OpenMayYetComplete(int error) { return error == ENXIO || error == EAGAIN || error == EINTR; }

// The device could take bytes later.
bool WriteMayYetComplete(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

// Waits for the device to take bytes (or for the next try to open it), a slice at a time.
void WaitSlice(int fd, DeviceWait& wait) {
  pollfd device{fd, POLLOUT, 0};
  poll(fd >= 0 ? &device : nullptr, fd >= 0 ? 1 : 0, DeviceWait::SliceMilliseconds);
  wait.Waiting();
}

}  // namespace

DeviceSink::~DeviceSink() { Close(); }

bool DeviceSink::Writable() {
  if (Fd >= 0) return !Problem;
  return Open();
}

bool DeviceSink::Open() {
  Problem.reset();
  const Clock::time_point start = Clock::now();
  bool waited = false;
  for (;;) {
    Fd = open(Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (Fd >= 0) break;
    if (!OpenMayYetComplete(errno)) {
      Problem = NotSent(Path, errno);
      break;
    }
    if (WaitedTooLong(start)) break;
    waited = true;
    WaitSlice(-1, Wait);
  }
  if (waited) Wait.DoneWaiting();
  return Fd >= 0;
}

bool DeviceSink::Put(uint8_t byte) {
  if (!Writable()) return false;
  Collected.push_back(byte);
  return Collected.size() < PieceBytes || Drain();
}

// Writes what is collected as the device takes it; the patience starts again with
// every byte taken.
bool DeviceSink::Drain() {
  size_t sent = 0;
  Clock::time_point last_taken = Clock::now();
  bool waited = false;
  while (sent < Collected.size()) {
    const ssize_t written = write(Fd, Collected.data() + sent, Collected.size() - sent);
    if (written > 0) {
      sent += static_cast<size_t>(written);
      last_taken = Clock::now();
      continue;
    }
    if (written < 0 && !WriteMayYetComplete(errno)) {
      Problem = NotSent(Path, errno);
      break;
    }
    if (WaitedTooLong(last_taken)) break;
    waited = true;
    WaitSlice(Fd, Wait);
  }
  if (waited) Wait.DoneWaiting();
  Collected.clear();
  return !Problem;
}

bool DeviceSink::WaitedTooLong(Clock::time_point since) {
  if (Clock::now() - since < Patience) return false;
  Problem = Unanswered(Path, static_cast<int>(Patience.count()));
  return true;
}

std::optional<PrintoutNote> DeviceSink::End(JobOutcome outcome) {
  const bool opened = Fd >= 0;
  if (opened && outcome == JobOutcome::Complete && !Problem) Drain();
  Collected.clear();
  Close();
  if (Problem) return Problem;
  if (outcome == JobOutcome::Complete && opened) return SentTo(Path);
  return std::nullopt;
}

void DeviceSink::Close() {
  if (Fd >= 0) close(Fd);
  Fd = -1;
}
