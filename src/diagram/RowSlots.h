#pragma once

#include <cstddef>

// Which slot of a store of rows holds the row of sample n (samples count from 1, slots
// from 0): a ring keeps the latest Mask + 1 samples (a power of two), a plain store
// keeps every one (Mask -1); each sample's row lies Stride slots after the one before.
struct RowSlots {
  int Mask;
  int Stride;
  [[gnu::always_inline]] constexpr size_t Of(int n) const {
    return static_cast<size_t>((n - 1) & Mask) * static_cast<size_t>(Stride);
  }
};

// A store of every sample's row, one after another.
constexpr RowSlots EverySample{-1, 1};
