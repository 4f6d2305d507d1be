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

template <class L>
class LaneStepper {
 public:
  explicit LaneStepper(LaneBatch& batch)
      : B(batch), M(L::Broadcast(batch.FM)), Window(batch.Window), Done(batch.Idle) {}

  void Run() {
    for (int lane = 0; lane < BatchLanes; ++lane) B.Period[lane] = B.PeriodFrom[lane] = 0;
    for (int p = 0; p < Packs; ++p) {
      K[p] = L::Load(B.K + p * Width);
      Y[p] = L::Broadcast(B.Seed);
    }
    ResetTortoises();
    const int last = B.Invis + B.Visible - 1;
    if (B.Invis == 0) {
      StoreRows(Y, 0);
      B.Sink->Stored(1, 1);
    }
    int at = 0;
    int next_power = 1;
    while (at < last && Done != AllLanes) {
      int to = Smaller(last, Smaller(next_power, at + LookInterval));
      if (at + 1 < B.Invis) {
        to = Smaller(to, B.Invis - 1);
        Advance<false>(at, to);
      } else {
        Advance<true>(at, to);
        B.Sink->Stored(SampleOf(at + 1), SampleOf(to));
      }
      at = to;
      if (at == next_power) {
        TortoiseAt = at;
        ResetTortoises();
        next_power *= 2;
      }
      SettleAbsorbed(at);
    }
    B.Reached = at;
    for (int p = 0; p < Packs; ++p) L::Store(B.Y + p * Width, Y[p]);
  }

 private:
  static constexpr int Width = L::Width;
  static constexpr int Packs = BatchLanes / Width;
  static constexpr uint32_t AllLanes = (uint32_t{1} << BatchLanes) - 1;
  using Pack = typename L::Pack;
  using Mask = typename L::Mask;

  int SampleOf(int index) const { return index - B.Invis + 1; }

  void StoreRows(const Pack (&y)[Packs], int index) const {
    uint16_t* rows = B.Rows + ((index - B.Invis) % RingSamples) * BatchLanes;
    for (int p = 0; p < Packs; ++p) L::StoreRows(rows + p * Width, y[p], Window);
  }

  // Steps every lane from orbit index `at` to `to`, storing rows when they are plotted.
  template <bool Plotted>
  void Advance(int at, int to) {
    Pack y[Packs], k[Packs], tortoise[Packs];
    for (int p = 0; p < Packs; ++p) y[p] = Y[p], k[p] = K[p], tortoise[p] = Tortoise[p];
    for (int index = at + 1; index <= to; ++index) {
      for (int p = 0; p < Packs; ++p) y[p] = L::Step(y[p], k[p], M);
      if constexpr (Plotted) StoreRows(y, index);
      Mask met = L::Same(y[0], tortoise[0]);
      for (int p = 1; p < Packs; ++p) met = L::Or(met, L::Same(y[p], tortoise[p]));
      if (L::Any(met)) [[unlikely]] {
        for (int p = 0; p < Packs; ++p) {
          const uint32_t lanes = L::Bits(L::Same(y[p], tortoise[p]));
          for (int j = 0; j < Width; ++j)
            if (lanes >> j & 1) Settle(p * Width + j, index - TortoiseAt, SampleOf(TortoiseAt));
        }
        for (int p = 0; p < Packs; ++p) tortoise[p] = Tortoise[p];
      }
    }
    for (int p = 0; p < Packs; ++p) Y[p] = y[p];
  }

  // Zero stays zero and a value that is no longer finite never becomes finite again.
  void SettleAbsorbed(int index) {
    for (int p = 0; p < Packs; ++p) {
      const uint32_t lanes = L::Absorbed(Y[p]);
      for (int j = 0; j < Width; ++j)
        if ((lanes >> j & 1) && !(Done >> (p * Width + j) & 1)) Settle(p * Width + j, 1, SampleOf(index));
    }
  }

  void Settle(int lane, int period, int from_sample) {
    B.Period[lane] = period;
    B.PeriodFrom[lane] = from_sample < 1 ? 1 : from_sample;
    Done |= uint32_t{1} << lane;
    double tortoise[Width];
    const int p = lane / Width;
    L::Store(tortoise, Tortoise[p]);
    tortoise[lane % Width] = NeverMet;
    Tortoise[p] = L::Load(tortoise);
  }

  // Every lane still looking puts its tortoise where it is now.
  void ResetTortoises() {
    for (int p = 0; p < Packs; ++p) {
      double values[Width];
      L::Store(values, Y[p]);
      for (int j = 0; j < Width; ++j)
        if (Done >> (p * Width + j) & 1) values[j] = NeverMet;
      Tortoise[p] = L::Load(values);
    }
  }

  static constexpr double NeverMet = __builtin_bit_cast(double, NeverMetBits);

  LaneBatch& B;
  const Pack M;
  const typename L::Window Window;
  Pack K[Packs];
  Pack Y[Packs];
  Pack Tortoise[Packs];
  int TortoiseAt = 0;
  uint32_t Done;
};

}  // namespace
