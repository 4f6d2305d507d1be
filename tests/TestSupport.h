#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "hosts/headless/HeadlessPlatform.h"
#include "hosts/png/IndexedPng.h"
#include "platform/Surface.h"
#include "state/SweepPlan.h"

// One run of the program on the headless machine, in this process.
struct Session {
  int ExitCode = 0;
  std::string Out;                       // standard output
  std::string Log;                       // key, tone, wait, silence and exit lines
  std::string Printer;                   // bytes the printer accepted
  std::vector<Surface::Pixels> Screens;  // the screen at each key read, in order
};

struct SessionSettings {
  AdapterKind Adapter = AdapterKind::Vga;
  uint8_t PrinterStatus = 0x90;
  std::optional<uint64_t> PrinterCapacity;
  bool KeepScreens = true;
  std::optional<SweepLoop> Sweep;  // forced, as zor-headless --sweep forces it
};

Session RunSession(const std::string& keys, const SessionSettings& settings = {});

// The plan that zor-headless --sweep gives; none when nothing is forced.
std::optional<SweepPlan> ForcedPlan(std::optional<SweepLoop> sweep);
// Every way of computing the columns side by side: one thread, two, odd counts; each
// set of lanes the processor has.
std::vector<SweepPlan> EveryPlan();

// A whole-session test, run as the machine sweeps its diagrams and forced to each
// loop that every machine has: all of them give the same screens and printouts.
class EverySweep : public testing::TestWithParam<std::optional<SweepLoop>> {
 public:
  static constexpr std::optional<SweepLoop> Sweeps[] = {std::nullopt, SweepLoop::Portable, SweepLoop::Reference};
  static std::string Name(const testing::TestParamInfo<std::optional<SweepLoop>>& info);

 protected:
  SessionSettings Settings() const {
    SessionSettings settings;
    settings.Sweep = GetParam();
    return settings;
  }
  std::vector<std::string> HostOptions() const;  // zor-headless's
};
#define INSTANTIATE_FOR_EVERY_SWEEP(Suite) \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(EverySweep::Sweeps), EverySweep::Name)

// What one Beep leaves in the log.
inline constexpr const char* OneBeep = "tone 200\nwait 200\nsilence\n";

// Compares an image with tests/golden/NAME.png by size, palette index and the palette's colours. On a mismatch
// it writes NAME-ACTUAL.png beside it (NAME-CANDIDATE.png when there is no golden) and fails.
void ExpectGoldenImage(const IndexedImage& actual, const std::string& name);
// The same for a golden image kept elsewhere in the source tree.
void ExpectGoldenImageAt(const IndexedImage& actual, const std::filesystem::path& golden);
void ExpectGoldenScreen(const Surface::Pixels& screen, const std::string& name);

// The headless host as a separate process: keys on its standard input.
struct HostRun {
  int ExitCode = 0;
  std::string Out;
  std::string Err;
};
HostRun RunHeadlessHost(const std::vector<std::string>& arguments, const std::string& keys);

// The defaults with these command lines entered, each of which must be one.
struct ParameterSet;
ParameterSet ValuesOf(const std::vector<std::string>& lines);

std::string ReadFile(const std::string& path);
std::string TempDir(const std::string& name);  // a fresh, empty folder
// The largest resident size of the programs this one has run so far, in KB.
long ChildrenPeak_kb();
// ASAN_OPTIONS for a memory test: under AddressSanitizer memory freed is held back a
// while to catch late uses, and would count as needed.
inline constexpr const char* NothingHeldBack = "detect_leaks=0:quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
// The files in a folder, sorted; their names alone.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir);
std::vector<std::string> NamesIn(const std::filesystem::path& dir);

// Palette indices as the RGB bytes of the screen's colours, as a movie's frame holds them.
std::string RgbOf(const std::vector<uint8_t>& indices);
// Every frame of an animated PNG as a player shows it, decoded by tests/ApngFrames.py into
// FOLDER/NNNN.rgb; it prints "N frames, loop L, D ms each".
ToolRun DecodeApng(const std::string& movie, const std::string& folder);

// Counts the pixels of a colour in a rectangle, corners included.
int CountPixels(const Surface::Pixels& screen, int x1, int y1, int x2, int y2, uint8_t color);
inline uint8_t PixelAt(const Surface::Pixels& screen, int x, int y) { return screen[y * Surface::Width + x]; }
