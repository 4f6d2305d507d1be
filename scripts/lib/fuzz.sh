# Builds the fuzz targets (clang++, libFuzzer, ASan, UBSan) and runs them.
FUZZ_BUILD=build/fuzz
FUZZ_TARGETS=(CommandLineFuzz:command-line:512 SessionFuzz:session:1024)

build_fuzz_targets() {
  CXX=clang++ cmake -S fuzz -B "$FUZZ_BUILD" -G Ninja >/dev/null
  cmake --build "$FUZZ_BUILD"
}

# Runs every target for the given seconds, all at once, each from its seed corpus
# (fuzz/corpus/NAME) and the inputs earlier runs found (build/fuzz/corpus/NAME).
# A finding is written to build/fuzz/findings/TARGET/ and fails the run.
run_fuzz_targets() {
  local seconds=$1 entry target corpus max_len failed=0
  local pids=()
  for entry in "${FUZZ_TARGETS[@]}"; do
    IFS=: read -r target corpus max_len <<<"$entry"
    mkdir -p "$FUZZ_BUILD/corpus/$corpus" "$FUZZ_BUILD/findings/$target"
    "$FUZZ_BUILD/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
      -dict=fuzz/keys.dict -print_final_stats=1 -artifact_prefix="$FUZZ_BUILD/findings/$target/" \
      "$FUZZ_BUILD/corpus/$corpus" "fuzz/corpus/$corpus" >"$FUZZ_BUILD/$target.log" 2>&1 &
    pids+=($!)
  done
  local i=0
  for entry in "${FUZZ_TARGETS[@]}"; do
    IFS=: read -r target _ _ <<<"$entry"
    if wait "${pids[$i]}"; then
      echo "$target: $(grep -m1 'stat::number_of_executed_units' "$FUZZ_BUILD/$target.log" | awk '{print $2}') executions, no finding"
    else
      echo "$target: FINDING (see $FUZZ_BUILD/$target.log and $FUZZ_BUILD/findings/$target/)"
      tail -40 "$FUZZ_BUILD/$target.log"
      failed=1
    fi
    i=$((i + 1))
  done
  return "$failed"
}
