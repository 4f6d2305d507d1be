/*
 * Plays sessions from a string of keys and checks what comes out: exit code, printed text, event
 * log and screens. RunSession takes its settings as a struct, RunHeadlessHost takes them as
 * command-line options, and the start-up refusals go through both so that the two must agree. The
 * last test leaves sessions aside and checks the order of events when a host's main is ended by an
 * exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "diagram/Sweep.h"
#include "hosts/entry/UnexpectedFailure.h"
#include "hosts/png/IndexedPng.h"

namespace {

TEST(Startup, RefusesAnythingButVgaWithItsMessage) {
  const struct {
    const char* adapter;
    AdapterKind kind;
    const char* message;
  } cases[] = {
      {"ega", AdapterKind::Ega, "Graphics initialization failed.  This program requires VGA.\n"},
      {"none", AdapterKind::None, "Graphics initialization failed.  This program requires VGA.\n"},
      {"no-driver", AdapterKind::NoDriver, "Graphics driver error.\n"},
      {"init-error", AdapterKind::InitError, "Error in graphics initialization.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adapter);
    SessionSettings settings;
    settings.Adapter = c.kind;
    // A session that starts would read this q and end with 0, so exit code 1 together with a log
    // of just the exit line shows that the refusal comes before the first read.
    const Session session = RunSession("q", settings);
    EXPECT_EQ(session.ExitCode, 1);
    EXPECT_EQ(session.Out, c.message);
    EXPECT_EQ(session.Log, "exit 1\n") << "no key is read and no screen shown";
    EXPECT_TRUE(session.Screens.empty());

    const HostRun host = RunHeadlessHost({"--adapter", c.adapter}, "q");
    EXPECT_EQ(host.ExitCode, 1);
    EXPECT_EQ(host.Out, c.message);
  }
}

TEST(Startup, QuitsOnlyOnQFromTheTitleScreen) {
  for (const char* keys : {"q", "Q"}) {
    const Session session = RunSession(keys);
    EXPECT_EQ(session.ExitCode, 0);
    EXPECT_EQ(session.Out, "");
    EXPECT_EQ(session.Screens.size(), 1u);
  }
}

TEST(Startup, EndOfInputActsAsCtrlBreak) {
  const Session session = RunSession("");
  EXPECT_EQ(session.ExitCode, 255);
  EXPECT_EQ(session.Out, "^C\n");
  EXPECT_EQ(session.Log, "exit 255\n");
  EXPECT_EQ(session.Screens.size(), 1u) << "the exhausted read still shows the screen";
}

TEST(Startup, TitleScreen) {
  const Session session = RunSession("q");
  ASSERT_EQ(session.Screens.size(), 1u);
  ExpectGoldenScreen(session.Screens[0], "title");
}

TEST(HeadlessHost, WritesAScreenAtEveryKeyReadAndLogsEvents) {
  const std::string dir = TempDir("screens");
  const HostRun run = RunHeadlessHost({"--screens", dir, "--log", dir + "/log"}, "q");
  EXPECT_EQ(run.ExitCode, 0);
  // 113 is the character code of 'q'. The key is logged when read, ahead of the exit it causes.
  EXPECT_EQ(ReadFile(dir + "/log"), "key 0 113\nexit 0\n");
  const std::optional<IndexedImage> first = ReadIndexedPng(dir + "/0000.png");
  ASSERT_TRUE(first);
  ExpectGoldenImage(*first, "title");
  // One key read gives one screen, 0000.png, so the next number must hold nothing.
  EXPECT_TRUE(ReadFile(dir + "/0001.png").empty());
}

TEST(HeadlessHost, RejectsBadOptionsWithUsage) {
  // The first element spells out its type because the loop deduces the list's element type from
  // it; the bare braces after it convert to that type. Among the values, 256 is one more than a
  // byte holds, and 0x1G starts as a hexadecimal number but ends in a letter that is no digit of
  // one.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--bogus"},
                                                    {"--adapter", "cga"},
                                                    {"--printer-status", "256"},
                                                    {"--printer-status", "0x1G"},
                                                    {"--printer-capacity", "-1"},
                                                    {"--sweep", "sse"},
                                                    {"--threads", "0"}}) {
    const HostRun run = RunHeadlessHost(arguments, "q");
    EXPECT_EQ(run.ExitCode, 2) << arguments[0];
    EXPECT_NE(run.Err.find("usage: zor-headless"), std::string::npos) << run.Err;
  }
}

// The AVX2 lanes asked for by name: a processor without them, as every one but an
// x86-64 is, is told so and nothing is drawn.
TEST(HeadlessHost, RunsTheAvx2SweepOnlyWhereTheProcessorHasIt) {
  const HostRun run = RunHeadlessHost({"--sweep", "avx2"}, "q");
  // The machine decides which branch is checked, so a single run covers just one of them.
  if (Avx2Available()) {
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
  } else {
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, "--sweep avx2: this processor has no AVX2\n");
  }
}

// A host's main in small: a window that says when it closes, then what fails.
struct NoisyWindow {
  std::ostream& Err;
  // Writes to the same stream as the failure report, so the order of the two lines in the text is
  // the order of the two events.
  ~NoisyWindow() { Err << "window closed\n"; }
};

// The try block is the whole function body, so the window is destroyed by unwinding before the
// handler runs. With a try inside the body, after the window's declaration, the report would come
// out while the window was still open.
int HostThatFails(std::ostream& err, const std::function<void()>& failing) try {
  const NoisyWindow window{err};
  failing();
  return 0;
} catch (...) {
  // The exception is not passed along: its text can come only from the one being handled, so this
  // call belongs inside a handler.
  return ReportUnexpectedFailure("zor", err);
}

TEST(HostEntry, AnUnexpectedFailureClosesTheWindowThenSaysWhatItWas) {
  const struct {
    const char* what;
    std::function<void()> failing;
    // The thrown int carries no text, so its message ends without a colon and a reason.
    const char* err;
  } cases[] = {
      {"a standard exception", [] { throw std::runtime_error("no room for the columns"); },
       "window closed\nzor: stopped by an unexpected failure: no room for the columns\n"},
      {"anything else", [] { throw 7; }, "window closed\nzor: stopped by an unexpected failure\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream err;
    EXPECT_EQ(HostThatFails(err, c.failing), 1);
    EXPECT_EQ(err.str(), c.err);
  }
}

}  // namespace
