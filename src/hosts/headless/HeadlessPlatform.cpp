/*
 * Runs the program with no window or devices: keys come from a stream, printer bytes go to an
 * optional sink, and keys, tones, waits and the exit code become log lines. HeadlessMachine joins
 * these parts in one Platform, and Run gives it to a fresh Zor. The key stream, log and sink are
 * borrowed and must outlive the machine.
 */
#include "hosts/headless/HeadlessPlatform.h"

#include <istream>
#include <ostream>

#include "interaction/Startup.h"
#include "state/Zor.h"

namespace {
constexpr uint8_t PrinterGone = 0x28;  // paper out, I/O error, not selected
}

DetectedAdapter HeadlessDisplay::Detect() {
  switch (Kind) {
    case AdapterKind::Ega: return DetectedAdapter::Ega;
    case AdapterKind::None: return DetectedAdapter::None;
    case AdapterKind::Vga:
    case AdapterKind::NoDriver:
    // These two fail in DriverAvailable or Open instead, so detection itself reports a VGA.
    case AdapterKind::InitError: break;
  }
  return DetectedAdapter::Vga;
}

KeyEvent ScriptedKeys::ReadKeyCode() {
  const int call = Calls++;
  // The number advances even while the screen is closed, so the numbers an observer sees can have
  // gaps.
  if (Observer && Screen.IsOpen()) Observer(call, Screen);
  const int next = Keys.get();
  if (next == std::char_traits<char>::eof()) return {KeyKind::CtrlBreak, 0};
  const auto code = static_cast<uint8_t>(next);
  if (Log) *Log << "key " << call << ' ' << int{code} << '\n';
  return {KeyKind::Code, code};
}

void LoggedSpeaker::StartTone(int frequency_hz) {
  if (Log) *Log << "tone " << frequency_hz << '\n';
}

void LoggedSpeaker::StopTone() {
  if (Log) *Log << "silence\n";
}

void LoggedSpeaker::WaitMilliseconds(int duration_ms) {
  if (Log) *Log << "wait " << duration_ms << '\n';
}

uint8_t HeadlessPrinter::ReadPrinterStatus(int /*printer*/) { return Full() ? PrinterGone : Status; }

uint8_t HeadlessPrinter::WritePrinterByte(int /*printer*/, uint8_t byte) {
  // A refused byte is neither counted nor stored: with capacity 2, the third write returns 0x28.
  if (Full()) return PrinterGone;
  ++Accepted;
  if (Sink) Sink->put(static_cast<char>(byte));
  return Status;
}

void HeadlessPrinter::EndJob(JobOutcome /*outcome*/) {
  if (Sink) Sink->flush();
}

HeadlessMachine::HeadlessMachine(const HeadlessOptions& options, std::istream& keys, std::ostream& out)
    : Log(options.Log),
      Plan(options.Plan),
      Adapter(options.Adapter),
      Graphics(Adapter),
      Keys(keys, Graphics, options.OnKeyRead, options.Log),
      Sound(options.Log),
      Printer(options.PrinterSink, options.PrinterStatus, options.PrinterCapacity),
      Pc{Graphics, Keys, Sound, Printer, out} {}

int HeadlessMachine::Run() {
  Zor zor(Pc);
  zor.Plan = Plan;
  const int code = RunZor(zor);
  if (Log) *Log << "exit " << code << '\n' << std::flush;
  return code;
}
