#!/bin/sh
# The objects hold no fused multiply-add: one would round a product and a sum as one,
# and the pixels would no longer be the map's. Some processors' own sweeps agree with
# each other even when fused, so only this check and the golden screens see it.
# Usage: NoFusedMultiplyAdd.sh OBJDUMP OBJECT-OR-ARCHIVE...
set -eu
objdump=$1
shift
# x86-64 (FMA3, FMA4) and aarch64 (scalar and vector) mnemonics.
fused='^v?fn?m(add|sub)|^fml[as]$'
found=$("$objdump" -d --no-show-raw-insn "$@" |
  awk -v fused="$fused" '/^[^ ]+:[ \t]+file format/ { object = substr($1, 1, length($1) - 1) }
    /^ *[0-9a-f]+:\t/ { split($0, field, "\t"); split(field[2], word, " ")
      if (word[1] ~ fused) print object " " word[1] }' | sort | uniq -c)
if [ -n "$found" ]; then
  echo "fused multiply-adds (count, object, instruction):"
  echo "$found"
  exit 1
fi
