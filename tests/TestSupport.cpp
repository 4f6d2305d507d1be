/*
 * Runs the program for tests and checks what it produces. RunSession plays a key string through a
 * machine in this process and gathers its output, log, printer bytes and screens, while
 * RunHeadlessHost starts a separate process and passes the keys and output through files. Screens
 * and images end up in ExpectGoldenImageAt, which reads the golden PNG and leaves the actual
 * picture beside it on a mismatch. TempDir names its folder after the running test, so it and
 * RunHeadlessHost work only inside one.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ChildProcess.h"
#include "diagram/Sweep.h"
#include "hosts/png/IndexedPng.h"
#include "interaction/CommandLoop.h"
#include "state/ParameterSet.h"

namespace fs = std::filesystem;

Session RunSession(const std::string& keys, const SessionSettings& settings) {
  Session session;
  std::istringstream key_stream(keys);
  std::ostringstream out, log, printer;
  HeadlessOptions options;
  options.Adapter = settings.Adapter;
  options.PrinterStatus = settings.PrinterStatus;
  options.PrinterCapacity = settings.PrinterCapacity;
  options.PrinterSink = &printer;
  options.Log = &log;
  options.Plan = ForcedPlan(settings.Sweep);
  if (settings.KeepScreens)
    options.OnKeyRead = [&session](int, const Surface& screen) { session.Screens.push_back(screen.Frame()); };
  // The options point at the log and printer streams and the observer refers to session, so all of
  // them are declared before the machine and outlive it.
  HeadlessMachine machine(options, key_stream, out);
  session.ExitCode = machine.Run();
  session.Out = out.str();
  session.Log = log.str();
  session.Printer = printer.str();
  return session;
}

std::optional<SweepPlan> ForcedPlan(std::optional<SweepLoop> sweep) {
  if (!sweep) return std::nullopt;
  // Only the loop is forced; the thread count stays the one this machine's own plan has.
  return SweepPlan{MachinePlan().Threads, *sweep};
}

std::vector<SweepPlan> EveryPlan() {
  std::vector<SweepPlan> plans;
  for (const SweepLoop lanes : {SweepLoop::Portable, SweepLoop::Avx2}) {
    // AVX2 code would fault on a processor without it, so there the result is four plans instead
    // of eight.
    if (lanes == SweepLoop::Avx2 && !Avx2Available()) continue;
    for (const int threads : {1, 2, 3, 7}) plans.push_back({threads, lanes});
  }
  return plans;
}

namespace {
const char* SweepWord(SweepLoop sweep) {
  switch (sweep) {
    case SweepLoop::Reference: return "reference";
    case SweepLoop::Portable: return "portable";
    case SweepLoop::Avx2: return "avx2";
    case SweepLoop::Simd128: break;
  }
  return "simd128";
}
}  // namespace

std::string EverySweep::Name(const testing::TestParamInfo<std::optional<SweepLoop>>& info) {
  return info.param ? SweepWord(*info.param) : "machine";
}

std::vector<std::string> EverySweep::HostOptions() const {
  if (!GetParam()) return {};
  return {"--sweep", SweepWord(*GetParam())};
}

void ExpectGoldenImage(const IndexedImage& actual, const std::string& name) {
  ExpectGoldenImageAt(actual, fs::path(ZOR_SOURCE_DIR) / "tests" / "golden" / (name + ".png"));
}

void ExpectGoldenImageAt(const IndexedImage& actual, const fs::path& golden) {
  const fs::path dir = golden.parent_path();
  const std::string name = golden.stem().string();
  fs::create_directories(dir);
  const std::optional<IndexedImage> expected = ReadIndexedPng(golden);
  if (!expected) {
    WriteIndexedPng(dir / (name + "-CANDIDATE.png"), actual);
    // FAIL returns from this function only: the code below can rely on a golden image, but the
    // calling test carries on.
    FAIL() << "no golden image " << golden << "; wrote a candidate beside it";
  }
  const bool same = expected->Width == actual.Width && expected->Height == actual.Height &&
                    expected->Pixels == actual.Pixels && expected->Palette == actual.Palette;
  if (!same) {
    WriteIndexedPng(dir / (name + "-ACTUAL.png"), actual);
    FAIL() << (expected->Palette == actual.Palette ? "image" : "palette") << " differs from " << golden << "; wrote "
           << name << "-ACTUAL.png beside it";
  }
  // A match clears away the picture that an earlier failing run left; remove does nothing when
  // there is none.
  fs::remove(dir / (name + "-ACTUAL.png"));
}

void ExpectGoldenScreen(const Surface::Pixels& screen, const std::string& name) {
  ExpectGoldenImage(
      {Surface::Width, Surface::Height, {screen.begin(), screen.end()}, {VgaPalette.begin(), VgaPalette.end()}, {}},
      name);
}

HostRun RunHeadlessHost(const std::vector<std::string>& arguments, const std::string& keys) {
  const fs::path dir = TempDir("host-run");
  const fs::path in = dir / "keys", out = dir / "out", err = dir / "err";
  // The temporary stream is closed at the end of this statement, so the keys are on disk before
  // the host opens them.
  std::ofstream(in, std::ios::binary) << keys;
  std::vector<std::string> argv{ZOR_HEADLESS_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ChildProcess host({.Argv = std::move(argv), .OutFile = out.string(), .ErrFile = err.string(), .InFile = in.string()});
  const std::optional<int> code = host.Wait(std::chrono::seconds(120));
  EXPECT_TRUE(code) << "the headless host still ran after 120 s";
  // A timeout gives exit code -1 along with whatever output was written by then.
  return {code.value_or(-1), ReadFile(out), ReadFile(err)};
}

ParameterSet ValuesOf(const std::vector<std::string>& lines) {
  ParameterSet p{};
  LoadDefaults(p);
  // A rejected line fails the test, yet the lines after it are still entered.
  for (const std::string& line : lines) EXPECT_TRUE(EnterCommandLine(p, line)) << line;
  return p;
}

// A file that can't be opened reads as an empty string, just like an empty one.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Covers only children already waited for, and is a maximum that never falls: after a large child,
// a smaller one leaves it unchanged.
long ChildrenPeak_kb() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
  // Directory iteration has no specified order, so sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> NamesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const std::filesystem::path& file : FilesIn(dir)) names.push_back(file.filename().string());
  return names;
}

std::string RgbOf(const std::vector<uint8_t>& indices) {
  std::string rgb;
  rgb.reserve(indices.size() * 3);
  for (const uint8_t index : indices) rgb.append(VgaPalette[index].begin(), VgaPalette[index].end());
  return rgb;
}

ToolRun DecodeApng(const std::string& movie, const std::string& folder) {
  return RunTool({"/usr/bin/python3", ZOR_SOURCE_DIR "/tests/ApngFrames.py", movie, folder}, std::nullopt,
                 std::chrono::seconds(60));
}

std::string TempDir(const std::string& name) {
  std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  // Parameterised test names contain a slash, which would nest folders: "Draws/portable" becomes
  // "Draws_portable".
  std::replace(test.begin(), test.end(), '/', '_');
  const fs::path dir = fs::temp_directory_path() / ("zor-test-" + std::to_string(getpid())) / (name + "-" + test);
  // A second call with the same name in one test wipes the first call's files.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Both ends count, so x 0 to 9 and y 0 to 1 examine 20 pixels; a reversed range gives 0. The
// corners must lie on the screen, as PixelAt checks no bounds.
int CountPixels(const Surface::Pixels& screen, int x1, int y1, int x2, int y2, uint8_t color) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += PixelAt(screen, x, y) == color;
  return count;
}
