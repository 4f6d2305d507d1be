#pragma once

#include <cstdint>

// The graphics library's constants, under their usual names.
namespace bgi {
constexpr int16_t Detect = 0;
constexpr int16_t Ega = 3;
constexpr int16_t EgaHi = 1;
constexpr int16_t Vga = 9;
constexpr int16_t VgaHi = 2;

constexpr int16_t grOk = 0;
constexpr int16_t grNotDetected = -2;
constexpr int16_t grInvalidDriver = -4;
constexpr int16_t grInitFailed = -5;  // adapter found, but graphics mode could not be set

constexpr int16_t SolidLn = 0;
constexpr int16_t UserBitLn = 4;
constexpr int16_t NormWidth = 1;
constexpr int16_t SolidFill = 1;
constexpr int16_t CopyPut = 0;

constexpr int16_t DefaultFont = 0;
constexpr int16_t HorizDir = 0;
constexpr int16_t VertDir = 1;
constexpr int16_t LeftText = 0;
constexpr int16_t CenterText = 1;
constexpr int16_t TopText = 2;
}  // namespace bgi
