#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <thread>

// How a FIFO's reader takes bytes: the first ones at once, then a piece at a time
// with a pause between until it has StopAfter; then it stops until told to take the
// rest, or closes the FIFO, as a printer switched off would. The FIFO holds PipeBytes
// (the system's own size when 0).
struct ReadPlan {
  size_t FirstBytes = 0;
  size_t PieceBytes = 0;
  std::chrono::milliseconds Pause{0};
  size_t StopAfter = 0;
  bool CloseAtStop = false;
  int PipeBytes = 0;
};

// A printer on a FIFO in a fresh folder, read by a thread of the test as planned;
// with no plan, nobody ever opens it for reading.
class FifoPrinter {
 public:
  explicit FifoPrinter(const std::optional<ReadPlan>& plan);
  ~FifoPrinter() { Finish(); }
  FifoPrinter(const FifoPrinter&) = delete;
  FifoPrinter& operator=(const FifoPrinter&) = delete;

  // Takes the rest and returns everything the printer was sent, once the writer has
  // closed the FIFO.
  const std::string& Finish();

  const std::string Path;

 private:
  void Read(const ReadPlan& plan);

  std::string Taken;
  std::atomic<bool> Drain{false};
  std::atomic<bool> PastOpen{false};
  std::thread Reader;
};
