#include "FifoPrinter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "TestSupport.h"

FifoPrinter::FifoPrinter(const std::optional<ReadPlan>& plan) : Path(TempDir("fifo") + "/lp0") {
  EXPECT_EQ(mkfifo(Path.c_str(), 0600), 0);
  if (plan) Reader = std::thread([this, plan = *plan] { Read(plan); });
}

void FifoPrinter::Read(const ReadPlan& plan) {
  // The writer may write the moment the reader's end is open, so the FIFO's size is
  // set before, on an end of its own that is open until then.
  int sizing = -1;
  if (plan.PipeBytes > 0) {
    sizing = open(Path.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(fcntl(sizing, F_SETPIPE_SZ, plan.PipeBytes), plan.PipeBytes);
  }
  const int fd = open(Path.c_str(), O_RDONLY);
  PastOpen = true;
  if (sizing >= 0) close(sizing);
  if (fd < 0) return;
  char buffer[65536];
  // False once the writer has closed its end.
  const auto take = [&](size_t bytes) {
    while (bytes > 0) {
      const ssize_t got = read(fd, buffer, std::min(bytes, sizeof buffer));
      if (got <= 0) return false;
      Taken.append(buffer, static_cast<size_t>(got));
      bytes -= static_cast<size_t>(got);
    }
    return true;
  };
  bool open_end = take(plan.FirstBytes);
  while (open_end && Taken.size() < plan.StopAfter) {
    std::this_thread::sleep_for(plan.Pause);
    open_end = take(plan.PieceBytes);
  }
  if (plan.CloseAtStop) {
    close(fd);
    return;
  }
  while (!Drain) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  while (open_end) open_end = take(sizeof buffer);
  close(fd);
}

const std::string& FifoPrinter::Finish() {
  Drain = true;
  if (Reader.joinable()) {
    // A reader still waiting for a writer is let go by one that writes nothing; until
    // the reader has come to open the FIFO, there is nobody to let go yet.
    while (!PastOpen) {
      const int fd = open(Path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Reader.join();
  }
  return Taken;
}
