#pragma once

#include <cstdint>
#include <vector>

#include "hosts/printer/ByteSink.h"
#include "platform/Display.h"
#include "platform/Keyboard.h"
#include "platform/Speaker.h"

class ExploringStart;
class PagePointing;
class Surface;

// The page always has a VGA screen; closing graphics leaves the last screen on it.
class WebDisplay final : public Display {
 public:
  bool DriverAvailable() override { return true; }
  DetectedAdapter Detect() override { return DetectedAdapter::Vga; }
  bool Open() override { return true; }
  void Close() override {}
};

// Puts the surface on the canvas whenever the program waits and, during long
// drawing, about once a frame, when it also lets the browser take its events; but
// not while keys the page typed for the user (a gesture, a paste, the address) are
// queued, so that the screens the program draws on their way never show, nor while
// the diagram they asked for is drawn, unless that takes long: the last whole
// diagram stays meanwhile. The title screen, the first, always shows: the page keeps
// it to know it again.
class WebScreen {
 public:
  enum class Shown { UnlessHostTyping, Always };
  explicit WebScreen(const Surface& screen) : Screen(screen) {}
  void Show(Shown when = Shown::UnlessHostTyping);
  void WhileDrawing();
  // The page's typing has ended: the next diagram shows when it is drawn, or as it
  // is drawn once that takes long.
  void TypingEnded();
  // The program waits: what it drew is whole.
  void Waits() { WholeAwaited = false; }

 private:
  const Surface& Screen;
  std::vector<uint32_t> Rgba;
  double LastShown_ms = 0;
  bool WholeAwaited = false;
  double TypingEnded_ms = 0;
};

// Keys the page has queued, in the order they were typed.
class WebKeys final : public KeyReader {
 public:
  explicit WebKeys(WebScreen& screen) : Screen(screen) {}
  KeyEvent ReadKeyCode() override;
  // Where the page's gestures gather; without it they do nothing.
  void SetPointing(PagePointing& pointing) { Pointing = &pointing; }
  // What is told which keys the user typed and which the page typed for the user.
  void SetExploring(ExploringStart& start) { Exploring = &start; }

 private:
  // Types the gestures gathered while the program was busy, unless keys are queued.
  void TypeGestures();

  WebScreen& Screen;
  PagePointing* Pointing = nullptr;
  ExploringStart* Exploring = nullptr;
  int Reads = 0;
};

// A 200 Hz square wave through the page's audio; waits keep to a running deadline,
// as the browser's timers run late by a few milliseconds.
class WebSpeaker final : public Speaker {
 public:
  explicit WebSpeaker(WebScreen& screen) : Screen(screen) {}
  void StartTone(int frequency_hz) override;
  void StopTone() override;
  void WaitMilliseconds(int duration_ms) override;

 private:
  WebScreen& Screen;
  double Deadline_ms = 0;
};

// Collects one printout; when it is complete the page shows its page picture and
// offers it and its bytes as files.
class WebPrintout final : public ByteSink {
 public:
  bool Writable() override { return true; }
  bool Put(uint8_t byte) override;
  // The page itself shows the printout, so there is nothing more to tell.
  std::optional<PrintoutNote> End(JobOutcome outcome) override;
  std::optional<PrintoutNote> Trouble() const override { return std::nullopt; }

 private:
  std::vector<uint8_t> Bytes;
};
