// The raw printer device: written in large pieces, never blocking, and a device
// that takes nothing for its patience has failed.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <string>

#include "CountingWait.h"
#include "Deadline.h"
#include "FifoPrinter.h"
#include "TestMachine.h"
#include "TestSupport.h"
#include "hosts/printer/DeviceSink.h"
#include "hosts/printer/SinkPrinter.h"
#include "printout/PrintDiagram.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Drives a DeviceSink through a SinkPrinter against a plain file, /dev/full and FIFOs read by a
// thread. Asking the status opens the device, the bytes written then gather into pieces, and a
// device error shows up when a piece is full or the printout ends. End returns the note that tells
// the outcome. Send suits printouts expected to go well, since it stops at the first byte not
// answered Ready; the FIFO test has its own loop because it expects refusals.
void Send(PrinterPort& port, const std::string& bytes) {
  for (char byte : bytes) ASSERT_EQ(port.WritePrinterByte(0, static_cast<uint8_t>(byte)), SinkPrinter::Ready);
}

// How many write calls this process has made.
long WriteCalls() {
  // The file holds pairs of a name with its colon and a number, so reading two tokens at a time
  // walks through it. Without the file the loop does not run and -1 is returned, which the caller
  // checks for.
  std::ifstream io("/proc/self/io");
  for (std::string name; io >> name;) {
    long count = 0;
    io >> count;
    if (name == "syscw:") return count;
  }
  return -1;
}

// With a null port the bench's own printer takes the bytes, and the result serves as the reference
// stream. With a port given, the callers look at the device instead of the result.
std::string PrintoutOfADiagonal(PrinterPort* port) {
  TestMachine bench(port);
  bench.screen.Line(0, 0, 639, 479);
  PrintDiagram(bench.zor);
  EXPECT_EQ(bench.log.str(), "") << "no beep";
  return bench.printer.Accepted;
}

TEST(DeviceSink, AppendsEachPrintoutsRawBytesInLargePieces) {
  const std::string path = TempDir("device") + "/lp0";
  // Text already in the file shows that a printout is appended and does not replace what is there.
  std::ofstream(path) << "before ";
  CountingWait wait;
  DeviceSink device(path, 1s, wait);
  SinkPrinter port(device);
  EXPECT_EQ(port.ReadPrinterStatus(0), SinkPrinter::Ready);
  for (const std::string bytes : {"\x1b@\r\nSeed value: 0.20000\r\n", "again"}) {
    Send(port, bytes);
    port.EndJob(JobOutcome::Complete);
  }
  EXPECT_EQ(ReadFile(path), "before \x1b@\r\nSeed value: 0.20000\r\nagain");

  const std::string stream = PrintoutOfADiagonal(nullptr);
  std::ofstream(path, std::ios::trunc).close();
  const long before = WriteCalls();
  ASSERT_GE(before, 0) << "no /proc/self/io";
  PrintoutOfADiagonal(&port);
  // Allows one write per full piece, one for the remainder and one to spare: a stream of two and a
  // half pieces needs 3 and may take 4.
  EXPECT_LE(WriteCalls() - before, static_cast<long>(stream.size() / DeviceSink::PieceBytes) + 2);
  // Comparing inside EXPECT_TRUE keeps a failure from dumping the whole binary stream.
  EXPECT_TRUE(ReadFile(path) == stream);
  EXPECT_EQ(wait.Waits, 0) << "a file never keeps the program waiting";
}

TEST(DeviceSink, ADeviceThatFailsFailsByTheEndOfAPieceOrOfThePrintout) {
  CountingWait wait;
  DeviceSink device("/dev/full", 1s, wait);
  SinkPrinter port(device);
  EXPECT_EQ(port.ReadPrinterStatus(0), SinkPrinter::Ready) << "it opens";
  // One byte short of a piece, so nothing has reached the device yet. The next byte completes the
  // piece, and its write fails.
  Send(port, std::string(DeviceSink::PieceBytes - 1, 'x'));
  EXPECT_EQ(port.WritePrinterByte(0, 'x'), SinkPrinter::NotReady) << "but takes no byte";
  EXPECT_EQ(port.WritePrinterByte(0, 'x'), SinkPrinter::NotReady) << "and the printout has failed";
  // The error is kept from the failed write until End, even though the job is given up.
  EXPECT_EQ(device.End(JobOutcome::Abandoned), NotSent("/dev/full", ENOSPC));

  EXPECT_EQ(port.ReadPrinterStatus(0), SinkPrinter::Ready) << "the next printout tries again";
  Send(port, "short");
  EXPECT_EQ(device.End(JobOutcome::Complete), NotSent("/dev/full", ENOSPC)) << "its last bytes fail as it ends";
}

TEST(DeviceSink, APrinterThatTakesNothingForItsPatienceHasFailed) {
  // As in the desktop program: a reader that goes away fails a write, it does not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  const std::string stream = PrintoutOfADiagonal(nullptr);
  enum class Ends { Sent, Unanswered, ReaderGone };
  const struct {
    const char* name;
    std::optional<ReadPlan> reader;
    Ends ends;
  } cases[] = {
      {"no reader", std::nullopt, Ends::Unanswered},
      {"a reader that takes half and stops", ReadPlan{.FirstBytes = stream.size() / 2}, Ends::Unanswered},
      {"a reader that takes half and goes away", ReadPlan{.FirstBytes = stream.size() / 2, .CloseAtStop = true},
       Ends::ReaderGone},
      // The last 40 kB through a FIFO that holds 4 kB, 2 kB every 0.15 s: three times the
      // patience in all, and longer than it for each piece the program writes, yet never
      // half of it without a byte taken.
      {"a slow but steady reader",
       ReadPlan{.FirstBytes = stream.size() - 40960,
                .PieceBytes = 2048,
                .Pause = 150ms,
                .StopAfter = stream.size(),
                .PipeBytes = 4096},
       Ends::Sent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Deadline bound(30s, std::string("the printer \"") + c.name + "\"");
    FifoPrinter printer(c.reader);
    CountingWait wait;
    DeviceSink device(printer.Path, 1s, wait);
    SinkPrinter port(device);
    const Clock::time_point start = Clock::now();
    std::string accepted;
    uint8_t status = port.ReadPrinterStatus(0);
    // Stops at the first refusal, so accepted holds exactly the bytes the program was told had
    // been taken.
    for (size_t i = 0; status == SinkPrinter::Ready && i < stream.size(); ++i) {
      status = port.WritePrinterByte(0, static_cast<uint8_t>(stream[i]));
      if (status == SinkPrinter::Ready) accepted += stream[i];
    }
    const std::optional<PrintoutNote> note =
        device.End(status == SinkPrinter::Ready ? JobOutcome::Complete : JobOutcome::Abandoned);
    const auto waited = Clock::now() - start;
    // Must come after End: Finish joins the reader, which reads on until the writer has closed the
    // FIFO.
    const std::string& taken = printer.Finish();
    // A reader that goes away may have taken all it takes before the program had to wait.
    if (c.ends != Ends::ReaderGone) {
      EXPECT_GT(wait.Waits, 0);
      EXPECT_GT(wait.Dones, 0);
    }
    if (c.ends == Ends::Sent) {
      EXPECT_EQ(note, SentTo(printer.Path));
      EXPECT_TRUE(taken == stream) << taken.size() << " of " << stream.size() << " bytes";
      // The last 40960 bytes leave in 20 pieces of 2048 with 0.15 s before each, about 3 s. Up to
      // 4096 may still lie in the FIFO when the writer is done, hence the lower bound of 2 s.
      // Sending for longer than the 1 s patience shows that it restarts when bytes are taken.
      EXPECT_GT(waited, 2s);
      continue;
    }
    if (c.ends == Ends::ReaderGone) {
      EXPECT_EQ(note, NotSent(printer.Path, EPIPE));
      EXPECT_LT(waited, 1s) << "a printer gone is not waited for";
    } else {
      EXPECT_EQ(note, Unanswered(printer.Path, 1));
      EXPECT_GE(waited, 1s);
      EXPECT_LT(waited, 3s);
      // Thirty waits over a patience of 1 s come to one about every 33 ms.
      EXPECT_GE(wait.Waits, 30) << "the host is asked to wait at least every few frames";
    }
    EXPECT_LT(taken.size(), stream.size());
    if (c.reader) {
      EXPECT_GE(taken.size(), c.reader->FirstBytes);
    }
    // The program may be ahead of the printer by what the sink and the FIFO still hold, but the
    // bytes taken must be an unbroken beginning.
    EXPECT_TRUE(accepted.starts_with(taken)) << "the printer took the beginning of what the program was told it took";
  }
}

}  // namespace
