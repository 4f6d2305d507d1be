#pragma once

// The stepping of a LaneBatch, written once over a set of lanes L (Width values in a
// Pack, Width dividing BatchLanes). Each file that includes this instantiates it for
// one instruction set: everything here has internal linkage and calls nothing but L,
// so code built for one instruction set never stands in for another's.
//
// Repetition is found by Brent's method: each lane keeps a tortoise, set to the
// orbit's value at every power-of-two index, and the first later value with the same
// bits gives the period. The tortoise then lies on the cycle, so everything from it on
// repeats. The powers of two are the same for every lane, which keeps them in step.
// A pack whose lanes all repeat is no longer stepped: the packs still stepped are kept
// at the front, each knowing which lanes it carries.

#include <utility>

#include "diagram/LaneBatch.h"

namespace {

// Lanes that settle on 0 or stop being finite are looked for this often: both stay so,
// and neither shows or can be met by a tortoise faster than by looking. It is also the
// longest stretch of rows stored before the sink takes them.
constexpr int LookInterval = 256;
static_assert(LookInterval <= RingSamples);

// A signalling NaN: arithmetic gives only quiet ones, so no orbit ever has these bits.
constexpr uint64_t NeverMetBits = 0x7FF0000000000001;

constexpr int Smaller(int a, int b) { return a < b ? a : b; }

// Where in the ring the rows of plotted index Invis + offset go (offset at least 0).
constexpr unsigned RingSlot(int offset) { return static_cast<unsigned>(offset) % RingSamples; }

template <class L, bool UnitM>
class LaneStepper {
 public:
  explicit LaneStepper(LaneBatch& batch)
      : B(batch), M(L::Broadcast(batch.FM)), Window(batch.Window), Done(batch.Idle) {}

  void Run() {
    for (int lane = 0; lane < BatchLanes; ++lane) B.Period[lane] = B.PeriodFrom[lane] = 0;
    for (int p = 0; p < Packs; ++p) {
      FirstLane[p] = p * Width;
      K[p] = L::Load(B.K + p * Width);
      Y[p] = L::Broadcast(B.Seed);
    }
    ResetTortoises();
    Retire(0);
    const int last = B.Invis + B.Visible - 1;
    if (B.Invis == 0 && Live > 0) {
      WithLive([this](auto count) {
        Pack y[count];
        for (int p = 0; p < count; ++p) y[p] = Y[p];
        if (B.Lines) {
          StoreRows<Keep::Spans>(y, FirstLane, B.Rows);
        } else {
          StoreRows<Keep::Points>(y, FirstLane, B.Rows);
          Painter(B).template Paint<count == Packs>(0, count, FirstLane);
        }
      });
      B.Sink->Stored(1, 1, LiveLanes());
    }
    int at = 0;
    int next_power = 1;
    while (at < last && Live > 0) {
      int to = Smaller(last, Smaller(next_power, at + LookInterval));
      if (at + 1 < B.Invis) {
        to = Smaller(to, B.Invis - 1);
        WithLive([&](auto count) { Advance<Keep::Nothing, count>(at, to); });
      } else {
        if (B.Lines)
          WithLive([&](auto count) { Advance<Keep::Spans, count>(at, to); });
        else
          WithLive([&](auto count) { Advance<Keep::Points, count>(at, to); });
        B.Sink->Stored(SampleOf(at + 1), SampleOf(to), LiveLanes());
      }
      at = to;
      if (at == next_power) {
        TortoiseAt = at;
        ResetTortoises();
        next_power *= 2;
      }
      SettleAbsorbed(at);
      Retire(at);
    }
    while (Live > 0) Leave(0, at);
  }

 private:
  static constexpr int Width = L::Width;
  static constexpr int Packs = BatchLanes / Width;
  static constexpr uint32_t PackMask = (uint32_t{1} << Width) - 1;
  using Pack = typename L::Pack;
  using Mask = typename L::Mask;

  int SampleOf(int index) const { return index - B.Invis + 1; }
  bool IsDone(int p, int j) const { return Done >> (FirstLane[p] + j) & 1; }
  uint32_t LiveLanes() const {
    uint32_t lanes = 0;
    for (int p = 0; p < Live; ++p) lanes |= PackMask << FirstLane[p];
    return lanes;
  }

  // What is kept of the samples at an orbit index (see LaneBatch): nothing before
  // they are plotted, else their rows and, in Lines mode, their spans.
  enum class Keep { Nothing, Points, Spans };

  // Stores the rows at a plotted orbit index of the first Count packs, which carry
  // the lanes from first_lane on (with all packs live, pack p carries p * Width on).
  template <Keep What, int Count>
  void StoreRows(const Pack (&y)[Count], const int (&first_lane)[Packs], uint16_t* rows) {
    for (int p = 0; p < Count; ++p) {
      const int first = Count == Packs ? p * Width : first_lane[p];
      const typename L::Rows stored = L::StoreRows(rows + first, y[p], Window);
      if constexpr (What == Keep::Spans) L::Span(stored, B.Top + first, B.Bottom + first);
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

  // Paints the live lanes' samples at one orbit index into Points from their stored
  // rows. It has its own copy of what it reads, since each byte it paints could
  // otherwise be any of the batch's fields.
  struct Painter {
    explicit Painter(LaneBatch& batch) : Points(batch.Points), Rows(batch.Rows), Invis(batch.Invis) {
      for (int i = 0; i < 16; ++i) Colours[i] = batch.Colours[i];
    }
    // The first `count` packs; with all of them live, pack p holds lanes p * Width on.
    template <bool AllLive>
    void Paint(int index, int count, const int (&first_lane)[Packs]) const {
      const uint16_t* rows = Rows + RingSlot(index - Invis) * BatchLanes;
      const uint8_t colour = Colours[static_cast<unsigned>(index - Invis + 1) % 16];
      for (int p = 0; p < count; ++p) {
        const int first = AllLive ? p * Width : first_lane[p];
        for (int j = first; j < first + Width; ++j) Points[j][rows[j]] = colour;
      }
    }
    uint8_t (*Points)[NoRow + 1];
    const uint16_t* Rows;
    int Invis;
    uint8_t Colours[16];
  };

  // Painting lags the stepping by this many indices, so that it reads rows stored a
  // while ago and its stores overlap the arithmetic.
  static constexpr int PaintLag = 8;

  // Steps the live lanes from orbit index `at` to `to`, keeping what their samples leave.
  template <Keep What, int Count>
  void Advance(int at, int to) {
    Pack y[Count], k[Count], tortoise[Count];
    for (int p = 0; p < Count; ++p) y[p] = Y[p], k[p] = K[p], tortoise[p] = Tortoise[p];
    const Painter painter(B);
    int first_lane[Packs];
    for (int p = 0; p < Packs; ++p) first_lane[p] = FirstLane[p];
    uint16_t* const ring = B.Rows;
    const int invis = B.Invis;
    for (int index = at + 1; index <= to; ++index) {
      for (int p = 0; p < Count; ++p) y[p] = L::template Step<UnitM>(y[p], k[p], M);
      if constexpr (What != Keep::Nothing) StoreRows<What>(y, first_lane, ring + RingSlot(index - invis) * BatchLanes);
      if constexpr (What == Keep::Points)
        if (index - PaintLag > at) painter.template Paint<Count == Packs>(index - PaintLag, Count, first_lane);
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
    if constexpr (What == Keep::Points)
      for (int index = (to - PaintLag > at ? to - PaintLag : at) + 1; index <= to; ++index)
        painter.template Paint<Count == Packs>(index, Count, first_lane);
    for (int p = 0; p < Count; ++p) Y[p] = y[p];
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

  // Packs whose lanes all repeat (or have no column) leave the stepping at `index`.
  void Retire(int index) {
    for (int p = 0; p < Live;) {
      if ((Done >> FirstLane[p] & PackMask) == PackMask)
        Leave(p, index);
      else
        ++p;
    }
  }

  // Pack p's lanes end at `index`; the last pack still stepped takes its place.
  void Leave(int p, int index) {
    double y[Width];
    L::Store(y, Y[p]);
    for (int j = 0; j < Width; ++j) {
      B.Reached[FirstLane[p] + j] = index;
      B.Y[FirstLane[p] + j] = y[j];
    }
    --Live;
    std::swap(FirstLane[p], FirstLane[Live]);
    std::swap(K[p], K[Live]);
    std::swap(Y[p], Y[Live]);
    std::swap(Tortoise[p], Tortoise[Live]);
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
  uint32_t Done;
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
