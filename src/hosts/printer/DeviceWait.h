#pragma once

// What a host does while a device keeps it waiting: a window must stay alive,
// so the device is never waited for inside a system call that could last.
class DeviceWait {
 public:
  virtual ~DeviceWait() = default;
  // Called again and again, at least every SliceMilliseconds, while the device takes
  // nothing. It may end the program (a closed window), by the host's own means.
  virtual void Waiting() = 0;
  // The device took bytes again, failed, or did not answer in time.
  virtual void DoneWaiting() = 0;

  static constexpr int SliceMilliseconds = 16;
};
