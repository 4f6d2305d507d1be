#!/bin/bash
# Movies as a user makes them: the whole process of a 10-second, 30 fps movie into the
# period-3 window of V=1000 N=1000 in colour, at 1x and 2x, as animated PNG and as
# WebM, on two cores. Prints the time taken against the 10 s the movie lasts, the
# peak memory and the file's size.
#   bench/MovieBench.sh [build/release/zor]
set -euo pipefail
zor=$(realpath "${1:-build/release/zor}")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%-6s %-5s %8s %10s %10s\n' scale file seconds "peak MB" "file MB"
for scale in 1 2; do
  for kind in png webm; do
    file=$out/way-$scale.$kind
    /usr/bin/time -f '%e %M' -o "$out/time" taskset -c 0,1 "$zor" --movie "$file" --from 'V=1000;N=1000;C' \
      --to 'L=2.82;R=2.86;T=1.3;B=0.9' --seconds 10 --fps 30 --movie-scale "$scale" >/dev/null
    read -r seconds peak_kb <"$out/time"
    printf '%-6s %-5s %8s %10.1f %10.1f\n' "${scale}x" "$kind" "$seconds" "$(echo "$peak_kb / 1024" | bc -l)" \
      "$(echo "$(stat -c %s "$file") / 1048576" | bc -l)"
  done
done
