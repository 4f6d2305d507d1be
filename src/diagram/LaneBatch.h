#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "diagram/RowSlots.h"
#include "diagram/SamplePixel.h"

// Columns are stepped side by side, one per lane.
constexpr int BatchLanes = 16;

// The rows of the latest plotted samples of every lane are kept in a ring of this
// many samples (a power of two): the room for one stretch of stepping and for what
// a column's lines usually need from its end back. Each sample's rows lie lane by lane.
constexpr int RingSamples = 1024;
constexpr RowSlots RingSlots{RingSamples - 1, BatchLanes};

// Points mode leaves out the middle of a long run of plotted samples: these many are
// painted first, to judge the orbit by, and these many last; at least LeastSkipped are
// left out, or none. What is left out is noted in parts of SkippedPart samples.
constexpr int ProbeSamples = 2048;
constexpr int TailSamples = 8192;
constexpr int LeastSkipped = 4096;
constexpr int SkippedPart = 2048;
constexpr int MostSkippedParts =
    (std::numeric_limits<int16_t>::max() - ProbeSamples - TailSamples + SkippedPart - 1) / SkippedPart;
// An orbit over two or four bands visits them in turn, so the samples whose numbers
// leave the same remainder by MostResidues keep to one band: for such orbits the
// values left out are noted apart by that remainder.
constexpr int MostResidues = 4;

// Every sample painted after the samples left out has this bit over its colour, so
// that the rows those later samples decide are known.
constexpr uint8_t LaterMark = 0x80;

// Told of each stretch of plotted samples as soon as its rows are in the ring.
class RowSink {
 public:
  // Samples first to last (from 1) of the lanes with a bit in `lanes`.
  virtual void Stored(int first, int last, uint32_t lanes) = 0;

 protected:
  ~RowSink() = default;
};

// The orbits of up to BatchLanes columns, stepped together from the seed until every
// lane is known to repeat or the last plotted value is reached; lanes that repeat leave
// early, a register's worth at a time. Orbit index 0 is the seed; sample n (from 1) is
// index Invis + n - 1.
struct LaneBatch {
  // Set by the caller.
  double K[BatchLanes];
  uint32_t Idle;  // one bit per lane without a column
  double Seed;
  double FM;
  int Invis;    // at least 0
  int Visible;  // at least 1
  SampleWindow Window;
  // The ring: the row of sample n in lane j is at Rows[RingSlots.Of(n) + j].
  uint16_t* Rows;
  RowSink* Sink;
  bool Lines;           // the mode, for what is kept below
  uint8_t Colours[16];  // of sample n, at n % 16

  // Set by the stepping.
  int Reached[BatchLanes];  // the last orbit index computed for each lane
  double Y[BatchLanes];     // each lane's value there
  // A lane found to repeat: from sample PeriodFrom on (at least 1), sample n + Period
  // has the row of sample n. Period 0: no repetition found.
  int Period[BatchLanes];
  int PeriodFrom[BatchLanes];

  // Kept by the stepping of each plotted sample as it stores the row, over what the
  // caller set: Points mode paints the sample into its lane's rows of Points, which so
  // hold the colour of the last sample on each pixel (0 from the caller: none); Lines
  // mode widens its lane's Top and Bottom to take its row in (NoRow and -1 from the
  // caller: none drawn).
  // The lanes lie one after another, room for the tallest raster's rows and the
  // dropped samples' row apart (a distance the stepping's addresses can fold in), in
  // the caller's room for BatchLanes of them; a lane's first NoRow + 1 are used.
  static constexpr int PointRows = MostRasterRows + 1;
  uint8_t* Points;
  std::span<uint8_t> PointsOf(int lane) const {
    return {Points + static_cast<size_t>(lane) * PointRows, size_t{Window.NoRow} + 1};
  }
  int16_t Top[BatchLanes];
  int16_t Bottom[BatchLanes];

  // Points mode: the samples First to Last of a lane that were left out (First > Last:
  // none), OnCycle when the lane repeated from before First. Part i holds samples
  // First + i * SkippedPart on: the value of the sample before them, and for each
  // remainder r of their numbers by Residues (1 or MostResidues) the least and the
  // greatest value of those samples (a NaN counts as neither).
  struct Skipped {
    int First = 1;
    int Last = 0;
    bool OnCycle = false;
    int Residues = 1;
    struct Part {
      double Before;
      double Low[MostResidues];
      double High[MostResidues];
    } Parts[MostSkippedParts];
  };
  Skipped Skips[BatchLanes];
};

void StepLanesPortable(LaneBatch& batch);
void StepLanesAvx2(LaneBatch& batch);     // only where Avx2Available() (diagram/Sweep.h)
void StepLanesSimd128(LaneBatch& batch);  // only in the WebAssembly build, which has SIMD128
