#pragma once

// What graphics start-up finds on the host.
enum class DetectedAdapter { Vga, Ega, None };

class Display {
 public:
  virtual ~Display() = default;
  // Whether the built-in EGA/VGA driver can be registered.
  virtual bool DriverAvailable() = 0;
  virtual DetectedAdapter Detect() = 0;
  // Enters graphics mode; false when the adapter could not be started.
  virtual bool Open() = 0;
  // Gives the screen back to the text mode it had before.
  virtual void Close() = 0;
};
