#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>

#include "platform/Display.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"
#include "platform/PrinterPort.h"
#include "platform/Speaker.h"
#include "platform/Surface.h"
#include "state/SweepPlan.h"

// What graphics start-up finds on the headless machine.
enum class AdapterKind { Vga, Ega, None, NoDriver, InitError };

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(AdapterKind kind) : Kind(kind) {}
  bool DriverAvailable() override { return Kind != AdapterKind::NoDriver; }
  DetectedAdapter Detect() override;
  bool Open() override { return Kind != AdapterKind::InitError; }
  void Close() override {}

 private:
  AdapterKind Kind;
};

// Sees the screen at every key read, before the code is taken.
using KeyReadObserver = std::function<void(int call_number, const Surface& screen)>;

// Keys are the bytes of a stream, one code per byte; the end of the stream acts as Ctrl-Break.
class ScriptedKeys final : public KeyReader {
 public:
  ScriptedKeys(std::istream& keys, const Surface& screen, KeyReadObserver observer, std::ostream* log)
      : Keys(keys), Screen(screen), Observer(std::move(observer)), Log(log) {}
  KeyEvent ReadKeyCode() override;

 private:
  std::istream& Keys;
  const Surface& Screen;
  KeyReadObserver Observer;
  std::ostream* Log;
  int Calls = 0;
};

// Logs the speaker's operations; waits take no time.
class LoggedSpeaker final : public Speaker {
 public:
  explicit LoggedSpeaker(std::ostream* log) : Log(log) {}
  void StartTone(int frequency_hz) override;
  void StopTone() override;
  void WaitMilliseconds(int duration_ms) override;

 private:
  std::ostream* Log;
};

// A printer that accepts a given number of bytes and then reports paper out and I/O error.
class HeadlessPrinter final : public PrinterPort {
 public:
  HeadlessPrinter(std::ostream* sink, uint8_t status, std::optional<uint64_t> capacity)
      : Sink(sink), Status(status), Capacity(capacity) {}
  uint8_t ReadPrinterStatus(int printer) override;
  uint8_t WritePrinterByte(int printer, uint8_t byte) override;
  void EndJob(JobOutcome outcome) override;

 private:
  bool Full() const { return Capacity && Accepted >= *Capacity; }

  std::ostream* Sink;
  uint8_t Status;
  std::optional<uint64_t> Capacity;
  uint64_t Accepted = 0;
};

struct HeadlessOptions {
  AdapterKind Adapter = AdapterKind::Vga;
  uint8_t PrinterStatus = 0x90;
  std::optional<uint64_t> PrinterCapacity;
  std::ostream* PrinterSink = nullptr;  // accepted printer bytes; dropped when null
  std::ostream* Log = nullptr;          // one line per event; none when null
  KeyReadObserver OnKeyRead;
  std::optional<SweepPlan> Plan;  // how diagrams are swept; the machine's own plan when empty
};

// The whole headless machine: build it, then Run the program on it.
class HeadlessMachine {
 public:
  HeadlessMachine(const HeadlessOptions& options, std::istream& keys, std::ostream& out);
  int Run();
  const Surface& Screen() const { return Graphics; }

 private:
  std::ostream* Log;
  std::optional<SweepPlan> Plan;
  HeadlessDisplay Adapter;
  Surface Graphics;
  ScriptedKeys Keys;
  LoggedSpeaker Sound;
  HeadlessPrinter Printer;
  Platform Pc;
};
