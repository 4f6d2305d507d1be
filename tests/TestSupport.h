#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessPlatform.h"
#include "hosts/png/IndexedPng.h"
#include "platform/Surface.h"

// One run of the program on the headless machine, in this process.
struct Session {
  int ExitCode = 0;
  std::string Out;                      // standard output
  std::string Log;                      // key, tone, wait, silence and exit lines
  std::string Printer;                  // bytes the printer accepted
  std::vector<Surface::Pixels> Screens;  // the screen at each key read, in order
};

struct SessionSettings {
  AdapterKind Adapter = AdapterKind::Vga;
  uint8_t PrinterStatus = 0x90;
  std::optional<uint64_t> PrinterCapacity;
  bool KeepScreens = true;
};

Session RunSession(const std::string& keys, const SessionSettings& settings = {});

// What one Beep leaves in the log.
inline constexpr const char* OneBeep = "tone 200\nwait 200\nsilence\n";

// Compares an image with tests/golden/NAME.png by size and palette index. On a mismatch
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

std::string ReadFile(const std::string& path);
std::string TempDir(const std::string& name);  // a fresh, empty folder

// Counts the pixels of a colour in a rectangle, corners included.
int CountPixels(const Surface::Pixels& screen, int x1, int y1, int x2, int y2, uint8_t color);
inline uint8_t PixelAt(const Surface::Pixels& screen, int x, int y) { return screen[y * Surface::Width + x]; }
