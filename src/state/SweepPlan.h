#pragma once

// How the sweep computes a diagram's columns; every plan draws the same pixels.
enum class SweepLoop {
  Reference,  // the plain loop: each sample computed and drawn where it arises, on one thread
  Portable,   // columns stepped side by side in plain doubles
  Avx2,       // columns stepped side by side in AVX2 registers, where the processor has them
  Simd128,    // columns stepped side by side in WebAssembly SIMD registers, in the browser build
};

struct SweepPlan {
  int Threads;  // the side-by-side loops' threads, the caller's among them
  SweepLoop Loop;
};
