#pragma once

// The stepping of a LaneBatch, written once over a set of lanes L (Width values in a
// Pack, Width dividing BatchLanes). Each file that includes this instantiates it for
// one instruction set. Everything here, and in LanePainter.h and ProbeBands.h, has
// internal linkage, and it calls nothing but L, those and RowSlots::Of, which is always
// inlined: an inline function of another header or of the standard library that stayed
// out of line would be built for this instruction set, and the linker may pick that
// copy for every other caller. So the arrays are indexed here directly, and the builds
// check that the AVX2 lanes' object defines no code for other files but its entries.
//
// Repetition is found by Brent's method: each lane keeps a tortoise, set to the
// orbit's value at every power-of-two index, and the first later value with the same
// bits gives the period. The tortoise then lies on the cycle, so everything from it on
// repeats. The powers of two are the same for every lane, which keeps them in step.
// A pack whose lanes all repeat is no longer stepped: the packs still stepped are kept
// at the front, each knowing which lanes it carries.

#include <utility>

#include "diagram/LaneBatch.h"
#include "diagram/LanePainter.h"
#include "diagram/ProbeBands.h"

namespace {

// Lanes that settle on 0 or stop being finite are looked for this often: both stay so,
// and neither shows or can be met by a tortoise faster than by looking. It is also the
// longest stretch of rows stored before the sink takes them.
constexpr int LookInterval = 256;
static_assert(LookInterval <= RingSamples);

// A signalling NaN: arithmetic gives only quiet ones, so no orbit ever has these bits.
constexpr uint64_t NeverMetBits = 0x7FF0000000000001;

constexpr int Smaller(int a, int b) { return a < b ? a : b; }

template <class L, bool UnitM>
class LaneStepper {
 public:
  // A lane without a column has nothing to find, so it starts as done, and a pack of
  // such lanes retires before the first step.
  explicit LaneStepper(LaneBatch& batch)
      : B(batch),
        M(L::Broadcast(batch.FM)),
        Window(batch.Window),
        Done(batch.Idle),
        Last(batch.Invis + batch.Visible - 1),
        BeforeSkipped(batch.Invis + ProbeSamples - 1),
        LastSkipped(batch.Invis + batch.Visible - TailSamples - 1) {}

  // Steps every lane from the seed through the phases in turn. A phase goes in stretches
  // that end at its own end, at the next power of two or LookInterval indices on, which
  // comes first; after each stretch the tortoises move (at a power of two), lanes that
  // settled are found, and the packs whose lanes are all done retire.
  void Run() {
    Start();
    if (B.Invis == 0) PlotSeed();
    int at = 0;
    for (Phase phase = FirstPhase(); phase != Phase::Finished && Live > 0;) {
      const int to = Smaller(PhaseEnd(phase), Smaller(NextPower, at + LookInterval));
      Step(phase, at, to);
      at = to;
      if (at == NextPower) MoveTortoises(at);
      SettleAbsorbed(at);
      Retire(at);
      if (at == PhaseEnd(phase)) phase = After(phase, at);
    }
    while (Live > 0) Leave(0, at);
  }

 private:
  static constexpr int Width = L::Width;
  static constexpr int Packs = BatchLanes / Width;
  static constexpr uint32_t PackMask = (uint32_t{1} << Width) - 1;
  using Pack = typename L::Pack;
  using Mask = typename L::Mask;

  // The stretches of orbit indices the stepping goes through, in this order. A Points
  // diagram long enough to leave samples out goes through Probe, Skipping and Tail in
  // place of Plotted. Repetition is looked for in every phase but Skipping.
  enum class Phase {
    Unplotted,  // indices 1 to Invis - 1: only stepped
    Plotted,    // every sample's row goes to the ring; Points mode paints it, Lines mode widens the span
    Probe,      // samples 1 to ProbeSamples, as Plotted: how they paint tells which packs may leave samples out
    Skipping,   // to TailSamples before the last: packs with a bit in Skipping keep only the span of their
                // values, part by part (see LaneBatch::Skipped); the others go on as Plotted
    Tail,       // the last TailSamples, as Plotted, with LaterMark over every colour painted
    Finished,   // the last plotted sample is reached
  };

  Phase FirstPhase() const {
    if (B.Invis > 1) return Phase::Unplotted;
    return Last == 0 ? Phase::Finished : FirstPlotted();
  }
  Phase FirstPlotted() const { return MaySkip() ? Phase::Probe : Phase::Plotted; }

  // The orbit index at which a phase ends.
  int PhaseEnd(Phase phase) const {
    switch (phase) {
      case Phase::Unplotted: return B.Invis - 1;
      case Phase::Probe: return BeforeSkipped;
      case Phase::Skipping: return Smaller(LastSkipped, PartEnd());
      case Phase::Plotted:
      case Phase::Tail:
      case Phase::Finished: break;
    }
    return Last;
  }
  // Where the part of left-out samples being noted ends.
  int PartEnd() const { return BeforeSkipped + (Parts + 1) * SkippedPart; }

  // The phase that follows one ending at `at`, entered.
  Phase After(Phase phase, int at) {
    if (phase == Phase::Unplotted) return FirstPlotted();
    if (phase == Phase::Probe) {
      BeginSkipping();
      return Phase::Skipping;
    }
    if (phase == Phase::Skipping && at < LastSkipped) {
      EndPart();
      return Phase::Skipping;
    }
    if (phase == Phase::Skipping) {
      EndSkipping(at);
      return Phase::Tail;
    }
    return Phase::Finished;
  }

  void Start() {
    for (int lane = 0; lane < BatchLanes; ++lane) B.Period[lane] = B.PeriodFrom[lane] = 0;
    for (LaneBatch::Skipped& skipped : B.Skips) skipped = {};
    for (int p = 0; p < Packs; ++p) {
      FirstLane[p] = p * Width;
      K[p] = L::Load(B.K + p * Width);
      Y[p] = L::Broadcast(B.Seed);
      for (int r = 0; r < MostResidues; ++r) Low[r][p] = High[r][p] = Y[p];
    }
    ResetTortoises();
    Retire(0);
  }

  // With Invis 0 the seed, orbit index 0, is sample 1.
  void PlotSeed() {
    if (Live == 0) return;
    WithLive([this](auto count) {
      Pack y[count];
      for (int p = 0; p < count; ++p) y[p] = Y[p];
      Pack low[count], high[count];
      if (B.Lines) {
        StoreRows<Keep::Spans>(y, FirstLane, B.Rows, 0, low, high);
      } else {
        StoreRows<Keep::Points>(y, FirstLane, B.Rows, 0, low, high);
        Painter(B, 0).template Paint<count == Packs>(0, count, FirstLane, 0);
      }
    });
    B.Sink->Stored(1, 1, LiveLanes());
  }

  // Steps the live packs through orbit indices at + 1 to `to` of a phase, keeping what it keeps.
  void Step(Phase phase, int at, int to) {
    if (phase == Phase::Unplotted) {
      WithLive([&](auto count) { Advance<Keep::Nothing, count>(at, to); });
      return;
    }
    if (B.Lines)
      WithLive([&](auto count) { Advance<Keep::Spans, count>(at, to); });
    else if (Skipping == 0)
      WithLive([&](auto count) { Advance<Keep::Points, count>(at, to); });
    else if (Residues == 1)
      WithLive([&](auto count) { Advance<Keep::SomePoints, count>(at, to); });
    else
      WithLive([&](auto count) { Advance<Keep::SomePoints, count, MostResidues>(at, to); });
    B.Sink->Stored(SampleOf(at + 1), SampleOf(to), LiveLanes());
  }

  int SampleOf(int index) const { return index - B.Invis + 1; }
  bool IsDone(int p, int j) const { return Done >> (FirstLane[p] + j) & 1; }
  uint32_t LiveLanes() const {
    uint32_t lanes = 0;
    for (int p = 0; p < Live; ++p) lanes |= PackMask << FirstLane[p];
    return lanes;
  }

  // What is kept of the samples at an orbit index (see LaneBatch): nothing before
  // they are plotted, else their rows and, in Lines mode, their spans; in Points mode
  // while some packs leave their samples out, the span of those packs' values.
  enum class Keep { Nothing, Points, SomePoints, Spans };

  // Stores the rows at a plotted orbit index of the first Count packs, which carry
  // the lanes from first_lane on (with all packs live, pack p carries p * Width on).
  // Packs with a bit in `skipping` only widen their span of values. Kept inline in
  // the stepping, where a call for each index would cost more than its work.
  template <Keep What, int Count>
  [[gnu::always_inline]] void StoreRows(const Pack (&y)[Count], const int (&first_lane)[Packs], uint16_t* rows,
                                        unsigned skipping, Pack (&low)[Count], Pack (&high)[Count]) {
    for (int p = 0; p < Count; ++p) {
      if (What == Keep::SomePoints && (skipping >> p & 1)) {
        low[p] = L::Lower(y[p], low[p]);
        high[p] = L::Higher(y[p], high[p]);
        continue;
      }
      const int first = Count == Packs ? p * Width : first_lane[p];
      const typename L::Rows stored = L::StoreRows(rows + first, y[p], Window);
      if constexpr (What == Keep::Spans) L::Span(stored, Window, B.Top + first, B.Bottom + first);
    }
  }

  // Calls f with the number of live packs as a constant, so that loops over them unroll.
  template <class F, int... Counts>
  void WithLive(const F& f, std::integer_sequence<int, Counts...>) {
    ((Live == Counts + 1 ? f(std::integral_constant<int, Counts + 1>()) : void()), ...);
  }
  template <class F>
  void WithLive(const F& f) {
    WithLive(f, std::make_integer_sequence<int, Packs>());
  }

  using Painter = LanePainter<Width, Packs>;

  // Painting lags the stepping by this many indices, so that it reads rows stored a
  // while ago and its stores overlap the arithmetic.
  static constexpr int PaintLag = 8;

  // Steps the live lanes from orbit index `at` to `to`, keeping what their samples
  // leave; spans of values are kept apart by the remainder of the sample number by Remainders.
  template <Keep What, int Count, int Remainders = 1>
  void Advance(int at, int to) {
    Pack y[Count], k[Count], tortoise[Count], low[Remainders][Count], high[Remainders][Count];
    for (int p = 0; p < Count; ++p) y[p] = Y[p], k[p] = K[p], tortoise[p] = Tortoise[p];
    if constexpr (What == Keep::SomePoints)
      for (int r = 0; r < Remainders; ++r)
        for (int p = 0; p < Count; ++p) low[r][p] = Low[r][p], high[r][p] = High[r][p];
    const Painter painter(B, Mark);
    const unsigned skipping = Skipping;
    int first_lane[Packs];
    for (int p = 0; p < Packs; ++p) first_lane[p] = FirstLane[p];
    uint16_t* const ring = B.Rows;
    const int invis = B.Invis;
    for (int index = at + 1; index <= to; ++index) {
      for (int p = 0; p < Count; ++p) y[p] = L::template Step<UnitM>(y[p], k[p], M);
      if constexpr (What != Keep::Nothing) {
        const unsigned r = Remainders == 1 ? 0 : static_cast<unsigned>(index - invis + 1) % Remainders;
        StoreRows<What>(y, first_lane, ring + RingSlots.Of(index - invis + 1), skipping, low[r], high[r]);
      }
      if constexpr (What == Keep::Points || What == Keep::SomePoints)
        if (index - PaintLag > at)
          painter.template Paint<Count == Packs, What == Keep::SomePoints>(index - PaintLag, Count, first_lane,
                                                                           skipping);
      // Finding a repetition only saves time. While samples are left out, orbits have
      // gone long without one, and looking would cost more than it saves.
      if constexpr (What != Keep::SomePoints) {
        Mask met = L::Same(y[0], tortoise[0]);
        for (int p = 1; p < Count; ++p) met = L::Or(met, L::Same(y[p], tortoise[p]));
        if (L::Any(met)) [[unlikely]] {
          for (int p = 0; p < Count; ++p) {
            const uint32_t lanes = L::Bits(L::Same(y[p], tortoise[p]));
            for (int j = 0; j < Width; ++j)
              if (lanes >> j & 1) Settle(p, j, index - TortoiseAt, SampleOf(TortoiseAt));
          }
          for (int p = 0; p < Count; ++p) tortoise[p] = Tortoise[p];
        }
      }
    }
    if constexpr (What == Keep::Points || What == Keep::SomePoints)
      for (int index = (to - PaintLag > at ? to - PaintLag : at) + 1; index <= to; ++index)
        painter.template Paint<Count == Packs, What == Keep::SomePoints>(index, Count, first_lane, skipping);
    for (int p = 0; p < Count; ++p) Y[p] = y[p];
    if constexpr (What == Keep::SomePoints)
      for (int r = 0; r < Remainders; ++r)
        for (int p = 0; p < Count; ++p) Low[r][p] = low[r][p], High[r][p] = high[r][p];
  }

  // Zero stays zero and a value that is no longer finite never becomes finite again.
  void SettleAbsorbed(int index) {
    for (int p = 0; p < Live; ++p) {
      const uint32_t lanes = L::Absorbed(Y[p]);
      for (int j = 0; j < Width; ++j)
        if ((lanes >> j & 1) && !IsDone(p, j)) Settle(p, j, 1, SampleOf(index));
    }
  }

  void Settle(int p, int j, int period, int from_sample) {
    const int lane = FirstLane[p] + j;
    B.Period[lane] = period;
    B.PeriodFrom[lane] = from_sample < 1 ? 1 : from_sample;
    Done |= uint32_t{1} << lane;
    double tortoise[Width];
    L::Store(tortoise, Tortoise[p]);
    tortoise[j] = NeverMet;
    Tortoise[p] = L::Load(tortoise);
  }

  // Tortoise[p] holds, for each lane of pack p still looking, the orbit's value at
  // TortoiseAt, the latest power of two reached; a lane done holds NeverMet there.
  void MoveTortoises(int index) {
    TortoiseAt = index;
    ResetTortoises();
    NextPower *= 2;
  }

  // Every lane still looking puts its tortoise where it is now.
  void ResetTortoises() {
    for (int p = 0; p < Live; ++p) {
      double values[Width];
      L::Store(values, Y[p]);
      for (int j = 0; j < Width; ++j)
        if (IsDone(p, j)) values[j] = NeverMet;
      Tortoise[p] = L::Load(values);
    }
  }

  // Packs 0 to Live - 1 are those with a lane not done: packs whose lanes are all done
  // (they repeat, settled, or have no column) leave the stepping at `index`.
  void Retire(int index) {
    for (int p = 0; p < Live;) {
      if ((Done >> FirstLane[p] & PackMask) == PackMask)
        Leave(p, index);
      else
        ++p;
    }
  }

  // Pack p's lanes end at `index`, where their last value is noted.
  void Leave(int p, int index) {
    double y[Width];
    L::Store(y, Y[p]);
    for (int j = 0; j < Width; ++j) {
      B.Reached[FirstLane[p] + j] = index;
      B.Y[FirstLane[p] + j] = y[j];
    }
    if (Skipping >> p & 1) StopSkipping(p, index);
    Skipping &= ~(1u << p);
    // The last pack still stepped moves into p's place, so that the stepped packs stay
    // packs 0 to Live - 1, the ones every loop counts, and its skipping bit moves with
    // it; nothing reads a pack from Live on.
    --Live;
    Skipping = (Skipping & ~(1u << Live)) | (Skipping >> Live & 1) << p;
    FirstLane[p] = FirstLane[Live];
    K[p] = K[Live];
    Y[p] = Y[Live];
    Tortoise[p] = Tortoise[Live];
    for (int r = 0; r < MostResidues; ++r) {
      Low[r][p] = Low[r][Live];
      High[r][p] = High[r][Live];
    }
  }

  // Points mode: the plotted samples of a long orbit are left out in the middle, where
  // the orbit is judged to wander over a band of rows, and only the span of their
  // values is kept; the last TailSamples, painted with LaterMark, decide the colour of
  // every row they reach, and the caller checks that the span reaches no other row
  // (see LaneBatch::Skipped).
  bool MaySkip() const {
    return !B.Lines && B.Visible - ProbeSamples - TailSamples >= LeastSkipped && B.Window.Height > 0 &&
           B.Window.MaxY > 0;
  }

  // At the end of the probe: the packs whose lanes each either still move and have
  // painted a band of rows with no wide gap (ProbeBands.h), or repeat with a period
  // the tail holds, leave their samples out. So do packs whose moving lanes go over
  // such bands in turn, when their values are noted by the remainder of the sample
  // number, which is then done for every pack of the batch.
  void BeginSkipping() {
    for (int p = 0; p < Live; ++p) {
      if (LeavesOut(p, false)) {
        Skipping |= 1u << p;
      } else if (LeavesOut(p, true)) {
        Skipping |= 1u << p;
        Residues = MostResidues;
      }
    }
    for (int p = 0; p < Live; ++p) {
      if ((Skipping >> p & 1) == 0) continue;
      for (int j = 0; j < Width; ++j) {
        LaneBatch::Skipped& skipped = B.Skips[FirstLane[p] + j];
        skipped.First = ProbeSamples + 1;
        skipped.OnCycle = IsDone(p, j);
        skipped.Residues = Residues;
      }
      BeginPart(p);
    }
  }

  bool LeavesOut(int p, bool by_residue) const {
    for (int j = 0; j < Width; ++j) {
      const int lane = FirstLane[p] + j;
      if (IsDone(p, j) ? B.Period[lane] == 0 || B.Period[lane] > TailSamples
                       : !(by_residue ? PaintedBands(B, lane) : PaintedBand(B, lane)))
        return false;
    }
    return true;
  }

  // Each part starts from the value before it, with no span yet.
  void BeginPart(int p) {
    for (int r = 0; r < MostResidues; ++r) {
      Low[r][p] = L::Broadcast(__builtin_inf());
      High[r][p] = L::Broadcast(-__builtin_inf());
    }
    double y[Width];
    L::Store(y, Y[p]);
    for (int j = 0; j < Width; ++j) B.Skips[FirstLane[p] + j].Parts[Parts].Before = y[j];
  }

  void EndPart() {
    for (int p = 0; p < Live; ++p)
      if (Skipping >> p & 1) KeepPart(p);
    ++Parts;
    for (int p = 0; p < Live; ++p)
      if (Skipping >> p & 1) BeginPart(p);
  }

  void KeepPart(int p) {
    for (int r = 0; r < Residues; ++r) {
      double low[Width], high[Width];
      L::Store(low, Low[r][p]);
      L::Store(high, High[r][p]);
      for (int j = 0; j < Width; ++j) {
        LaneBatch::Skipped::Part& part = B.Skips[FirstLane[p] + j].Parts[Parts];
        part.Low[r] = low[j];
        part.High[r] = high[j];
      }
    }
  }

  // After the last sample left out: every pack paints again, and from now on marks what it paints.
  void EndSkipping(int index) {
    for (int p = 0; p < Live; ++p)
      if (Skipping >> p & 1) StopSkipping(p, index);
    Skipping = 0;
    Mark = LaterMark;
  }

  void StopSkipping(int p, int index) {
    KeepPart(p);
    for (int j = 0; j < Width; ++j) B.Skips[FirstLane[p] + j].Last = SampleOf(index);
  }

  static constexpr double NeverMet = __builtin_bit_cast(double, NeverMetBits);

  LaneBatch& B;
  const Pack M;
  const typename L::Window Window;
  int Live = Packs;  // packs still stepped, at the front
  int FirstLane[Packs];
  Pack K[Packs];
  Pack Y[Packs];
  Pack Tortoise[Packs];
  int TortoiseAt = 0;
  int NextPower = 1;
  uint32_t Done;  // a bit for each lane whose orbit is known to repeat, or that has no column
  // Orbit indices: of the last plotted sample, of the last sample before those that may
  // be left out, and of the last of these.
  const int Last;
  const int BeforeSkipped;
  const int LastSkipped;
  // Points mode: the packs leaving their samples out (a bit each), with the spans of
  // those samples' values by the remainder of their numbers by Residues, and what is
  // painted over the colours once that ends.
  unsigned Skipping = 0;
  int Residues = 1;
  Pack Low[MostResidues][Packs];
  Pack High[MostResidues][Packs];
  int Parts = 0;  // the parts of them noted
  uint8_t Mark = 0;
};

// The default m is 1, and 1*y is y to the last bit: that multiplication is left out,
// which shortens every step.
template <class L>
void StepLanes(LaneBatch& batch) {
  if (batch.FM == 1)
    LaneStepper<L, true>(batch).Run();
  else
    LaneStepper<L, false>(batch).Run();
}

}  // namespace
