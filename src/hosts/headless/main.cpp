// zor-headless: runs the program with keys from standard input, screens and
// printer bytes to files. The tests drive the program through it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "diagram/Sweep.h"
#include "hosts/entry/UnexpectedFailure.h"
#include "hosts/headless/HeadlessPlatform.h"
#include "hosts/png/IndexedPng.h"
#include "hosts/png/ScreenImage.h"

namespace {

// Base 0 lets the prefix choose the notation: "0x90" and "144" both give 144, and "010" gives 8.
// The whole text must be used up, so "12x" is refused. Empty or overlong numbers make stoul throw,
// which also ends as no value.
std::optional<uint8_t> ParseByte(const std::string& text) {
  try {
    size_t used = 0;
    const unsigned long value = std::stoul(text, &used, 0);
    if (used != text.size() || value > 255) return std::nullopt;
    return static_cast<uint8_t>(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

constexpr const char* Usage =
    "usage: zor-headless [--screens DIR] [--printer FILE] [--printer-status BYTE] "
    "[--printer-capacity N] [--adapter vga|ega|none|no-driver|init-error] [--log FILE] "
    "[--sweep reference|portable|avx2] [--threads N] < KEYS";

// Call 7 gives "0007.png", so the names sort in call order as text up to call 9999; from 10000 on
// they simply grow longer.
std::string ScreenFileName(int call_number) {
  std::ostringstream name;
  name << std::setw(4) << std::setfill('0') << call_number << ".png";
  return name.str();
}

}  // namespace

// The handler belongs to the whole function, so main's locals are already destroyed when it runs:
// the printer and log files are closed before the failure is reported.
int main(int argc, char** argv) try {
  CLI::App app{"ZOR headless host: keys on standard input, one byte per key code"};
  std::string screens_dir, printer_file, status_text = "0x90", log_file;
  // Empty means the option was not given. That differs from a given 0, which makes a printer that
  // fails at its first byte.
  std::optional<uint64_t> capacity;
  std::optional<SweepLoop> sweep;
  std::optional<int> threads;
  AdapterKind adapter = AdapterKind::Vga;
  const std::map<std::string, AdapterKind> adapters{{"vga", AdapterKind::Vga},
                                                    {"ega", AdapterKind::Ega},
                                                    {"none", AdapterKind::None},
                                                    {"no-driver", AdapterKind::NoDriver},
                                                    {"init-error", AdapterKind::InitError}};
  app.add_option("--screens", screens_dir, "write the screen to DIR/NNNN.png at every key read");
  app.add_option("--printer", printer_file, "append every byte the printer accepts to FILE");
  app.add_option("--printer-status", status_text, "printer status byte while it has capacity (default 0x90)");
  app.add_option("--printer-capacity", capacity, "bytes the printer accepts before it fails")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--adapter", adapter, "what graphics start-up finds: vga, ega, none, no-driver, init-error")
      ->transform(CLI::CheckedTransformer(adapters, CLI::ignore_case));
  app.add_option("--log", log_file, "one line per key, tone, wait, silence and the exit code");
  const std::map<std::string, SweepLoop> sweeps{
      {"reference", SweepLoop::Reference}, {"portable", SweepLoop::Portable}, {"avx2", SweepLoop::Avx2}};
  app.add_option("--sweep", sweep, "how diagrams are computed: reference (the plain loop), portable, avx2")
      ->transform(CLI::CheckedTransformer(sweeps, CLI::ignore_case));
  app.add_option("--threads", threads, "threads the portable and avx2 sweeps use (default: every processor)")
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 also throws for --help, with exit code 0; app.exit then prints the help. Real mistakes
    // go to standard error with the usage and return 2.
    if (error.get_exit_code() == 0) return app.exit(error);
    std::cerr << error.what() << '\n' << Usage << '\n';
    return 2;
  }
  // The default text "0x90" takes the same path as a typed one, so the value is present in both
  // cases from here on.
  const std::optional<uint8_t> status = ParseByte(status_text);
  if (!status) {
    std::cerr << "--printer-status takes a byte, decimal or 0x hex\n" << Usage << '\n';
    return 2;
  }

  // The options hold plain pointers to these streams. They are declared before the machine so that
  // they are destroyed after it.
  std::ofstream printer, log;
  HeadlessOptions options;
  // With neither option the plan stays empty. With one of them, the other setting keeps the value
  // from MachinePlan: --threads 2 alone changes the thread count and leaves the loop as it was
  // chosen there.
  if (sweep || threads) {
    SweepPlan plan = MachinePlan();
    if (sweep) plan.Loop = *sweep;
    if (threads) plan.Threads = *threads;
    // Tested on the finished plan, before any sweep could run AVX2 instructions on a processor
    // that lacks them.
    if (plan.Loop == SweepLoop::Avx2 && !Avx2Available()) {
      std::cerr << "--sweep avx2: this processor has no AVX2\n";
      return 2;
    }
    options.Plan = plan;
  }
  options.Adapter = adapter;
  options.PrinterStatus = *status;
  options.PrinterCapacity = capacity;
  // Opening truncates the file. It happens after the status and sweep checks, so a command line
  // refused by those leaves an earlier output as it was.
  if (!printer_file.empty()) {
    printer.open(printer_file, std::ios::binary | std::ios::trunc);
    if (!printer) {
      std::cerr << "cannot write " << printer_file << '\n';
      return 2;
    }
    options.PrinterSink = &printer;
  }
  if (!log_file.empty()) {
    log.open(log_file, std::ios::trunc);
    if (!log) {
      std::cerr << "cannot write " << log_file << '\n';
      return 2;
    }
    options.Log = &log;
  }
  if (!screens_dir.empty()) {
    // A failure here does not stop the run: the folder may still be unusable, and then the write
    // at each observed key read says so.
    std::error_code error;
    std::filesystem::create_directories(screens_dir, error);
    const std::filesystem::path dir = screens_dir;
    // The folder is captured by value, so the stored function does not depend on this block's
    // local variable.
    options.OnKeyRead = [dir](int call_number, const Surface& screen) {
      if (!WriteIndexedPng(dir / ScreenFileName(call_number), ScreenImage(screen)))
        std::cerr << "cannot write a screen to " << dir << '\n';
    };
  }

  // Must come before the first key is read: once the standard streams have been used, the effect
  // of this call is implementation-defined.
  std::ios::sync_with_stdio(false);
  HeadlessMachine machine(options, std::cin, std::cout);
  const int code = machine.Run();
  std::cout.flush();
  return code;
} catch (...) {
  return ReportUnexpectedFailure("zor-headless", std::cerr);
}
