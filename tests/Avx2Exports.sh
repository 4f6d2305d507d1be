#!/bin/sh
# The AVX2 lanes' object defines no code for other files to link to but its entries:
# an inline function of a header or of the standard library that stayed out of line
# there would be built for AVX2, and the linker may pick that copy for every caller.
# (Data it shares, such as a type's identity for the sanitizers, holds no instructions.)
set -eu
object=$1
extra=$(nm --defined-only --extern-only "$object" | awk '$2 ~ /^[TWi]$/ { print $3 }' |
  grep -vx -e _Z13Avx2Availablev -e _Z13StepLanesAvx2R9LaneBatch || true)
if [ -n "$extra" ]; then
  echo "$object defines code for other files:"
  echo "$extra" | c++filt
  exit 1
fi
