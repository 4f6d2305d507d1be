#pragma once

// Part of the lanes' stepping (LaneStepping.h), with its internal linkage.

#include <cstdint>

#include "diagram/LaneBatch.h"

namespace {

// Paints the live lanes' samples at one orbit index into Points from their stored rows,
// for packs of Width lanes, Packs of them in a batch. It has its own copy of what it
// reads, since each byte it paints could otherwise be any of the batch's fields.
template <int Width, int Packs>
struct LanePainter {
  // Colours are painted with `mark` over them.
  LanePainter(LaneBatch& batch, uint8_t mark) : Points(batch.Points), Rows(batch.Rows), Invis(batch.Invis) {
    for (int i = 0; i < 16; ++i) Colours[i] = batch.Colours[i] | mark;
  }
  // The first `count` packs but, with Skips, those with a bit in `skipping`; with all of
  // them live, pack p holds lanes p * Width on. Kept inline in the stepping, where a call
  // for each index would cost more than its work.
  template <bool AllLive, bool Skips = false>
  [[gnu::always_inline]] void Paint(int index, int count, const int (&first_lane)[Packs], unsigned skipping) const {
    const uint16_t* rows = Rows + RingSlots.Of(index - Invis + 1);
    const uint8_t colour = Colours[static_cast<unsigned>(index - Invis + 1) % 16];
    for (int p = 0; p < count; ++p) {
      if (Skips && (skipping >> p & 1)) continue;
      // One address for the pack, the lanes at fixed distances from it: an address for
      // every lane would not stay in registers.
      const int first = AllLive ? p * Width : first_lane[p];
      const uint16_t* const pack_rows = rows + first;
      for (int j = 0; j < Width; ++j) Points[(first + j) * LaneBatch::PointRows + pack_rows[j]] = colour;
    }
  }
  uint8_t* Points;
  const uint16_t* Rows;
  int Invis;
  uint8_t Colours[16];
};

}  // namespace
