#!/usr/bin/env bash
# The comparison of the aarch64 sessions with the native ones passes only when every file of
# every run is the same: each session run is a stand-in that writes what its keys and plan
# make, and one aarch64 run is then tampered with.
# Usage: Arm64SessionComparison.sh SOURCE-DIR
set -euo pipefail
cd "$1"
source scripts/lib/arm64.sh
ARM64_BUILD=$(mktemp -d)
trap 'rm -rf "$ARM64_BUILD"' EXIT
tampered=$ARM64_BUILD/sessions/aarch64/heaviest-points-grey/reference

run_arm64_session() {
  local dir=$1 keys=$2 plan=$3
  mkdir -p "$dir/screens"
  echo "${keys##*/}" >"$dir/screens/0000.png"
  echo "$plan" >"$dir/screens/0001.png"
  echo "key 0 13" >"$dir/log"
  : >"$dir/out"
  echo 0 >"$dir/exit-code"
  [ "$dir" != "$tampered" ] || $tamper "$dir"
}

untouched() { :; }
first_file_differs() { echo 255 >"$1/exit-code"; }
last_file_differs() { printf 'x' >>"$1/screens/0001.png"; }
screen_missing() { rm "$1/screens/0001.png"; }

runs=$(($(find fuzz/corpus/session -type f | wc -l) + ${#ARM64_SESSIONS[@]}))
runs=$((runs * ${#ARM64_PLANS[@]}))
counted="aarch64 differs from native in 1 of $runs session runs"
cases=(
  # tampering | exit code | lines of the report
  "untouched|0|aarch64 = native: $runs session runs"
  "first_file_differs|1|exit-code differs: native aarch64 differ: byte 1, line 1|$counted"
  "last_file_differs|1|screens/0001.png differs|$counted"
  "screen_missing|1|different files (< native, > aarch64):|$counted"
)

failed=0
for row in "${cases[@]}"; do
  IFS='|' read -ra fields <<<"$row"
  tamper=${fields[0]} want_rc=${fields[1]}
  rc=0
  report=$(compare_arm64_sessions 2>&1) || rc=$?
  missing=()
  for line in "${fields[@]:2}"; do
    grep -qF -- "$line" <<<"$report" || missing+=("'$line'")
  done
  if [ "$rc" != "$want_rc" ] || [ ${#missing[@]} -ne 0 ]; then
    echo "$tamper: exit code $rc (expected $want_rc), missing ${missing[*]:-nothing} in:"
    echo "$report"
    failed=1
  fi
done
exit "$failed"
