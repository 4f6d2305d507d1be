# The 64-bit ARM build (build/arm64): Debian's cross compiler and the arm64 libraries
# installed beside the machine's own, its programs run under qemu-aarch64 and
# compared with the native build's (build/release).
ARM64_BUILD=build/arm64
ARM64_NATIVE_BUILD=build/release
# With the arm64 system libraries installed the emulator finds them at their usual
# places; Debian's cross C library (/usr/aarch64-linux-gnu) hangs it at the first thread.
ARM64_RUN=(qemu-aarch64 -L /)

# The cross tools and every library the native build uses, for arm64.
ensure_arm64_packages() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" dpkg --add-architecture arm64
  fi
  ensure_packages "${BUILD_PACKAGES[@]}" "${ARM64_PACKAGES[@]}"
  # A library's headers alone (Architecture: all) serve every architecture as they are.
  local libraries=() pkg
  for pkg in "${BUILD_PACKAGES[@]}"; do
    [[ $pkg == lib*-dev ]] || continue
    [ "$(dpkg-query -W -f='${Architecture}' "$pkg")" = all ] || libraries+=("$pkg:arm64")
  done
  ensure_packages "${libraries[@]}"
}

# The headless host and the tests (which start the desktop program too), nothing else.
build_arm64() {
  cmake -S . -B "$ARM64_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" >/dev/null
  cmake --build "$ARM64_BUILD" --target zor-headless zor_tests
}

# Every test but the window's, under the emulator (ctest starts each through it). The
# movie's memory test is left out too: the emulator's own memory grows with a program's
# run time, and the test compares a short movie with a long one.
run_arm64_tests() {
  ctest --test-dir "$ARM64_BUILD" --output-on-failure -j "$(nproc)" --timeout 600 \
    -E '^DesktopWindow|^MovieCommand\.TenTimesTheFramesTakeNoMoreMemory$'
}

# Sessions beside the session corpus: the heaviest diagrams and chaotic windows, in
# both modes, grey and in colour, printed.
ARM64_SESSIONS=(
  'heaviest-points-colour-printed:xN=32767\rV=32767\rC\rP\rI\r Q\rq'
  'heaviest-points-grey:xN=32767\rV=32767\rI\r Q\rq'
  'heaviest-lines-colour:xM\rN=32767\rV=32767\rC\rI\r Q\rq'
  'heaviest-lines-grey-printed:xM\rN=32767\rV=32767\rP\rI\r Q\rq'
  'chaos-points-colour-printed:xL=2.9\rR=3\rN=32767\rV=32767\rC\rP\rI\r Q\rq'
  'chaos-lines-colour:xM\rL=2.9\rR=3\rN=32767\rV=32767\rC\rI\r Q\rq'
  'chaos-zoom-points:xL=2.99\rR=2.991\rT=0.8\rB=0.7\rV=32767\rI\r Q\rq'
  'escaping-points-colour:xFM=0\rL=-1\rR=3.1\rN=32767\rV=32767\rC\rI\r Q\rq'
  'escaping-lines-printed:xM\rFM=0\rL=-1\rR=3.1\rN=32767\rV=32767\rP\rI\r Q\rq'
)
# The plans both builds have, and each build's own choice.
ARM64_PLANS=(machine reference portable)

# One session on one build under one plan: its screens, printer bytes, log and exit
# code in DIR. A run that outlasts its bound ends with 124.
run_arm64_session() {
  local dir=$1 keys=$2 plan=$3
  shift 3
  local options=(--screens "$dir/screens" --printer "$dir/printer" --log "$dir/log")
  [ "$plan" = machine ] || options+=(--sweep "$plan")
  mkdir -p "$dir/screens"
  local rc=0
  timeout -k 5 300 "$@" "${options[@]}" <"$keys" >"$dir/out" 2>&1 || rc=$?
  echo "$rc" >"$dir/exit-code"
}

# Says where two runs of a session differ, if they do.
compare_arm64_session() {
  local native=$1 arm=$2 where=$3 file
  local names
  names=$(diff <(cd "$native" && find . -type f | sort) <(cd "$arm" && find . -type f | sort)) || {
    echo "$where: different files (< native, > aarch64):"
    grep '^[<>]' <<<"$names" | head -5
    return 1
  }
  while read -r file; do
    cmp -s "$native/$file" "$arm/$file" && continue
    local first
    first=$(cmp "$native/$file" "$arm/$file" 2>&1 || true)
    first=${first//"$native/$file"/native}
    echo "$where: ${file#./} differs: ${first//"$arm/$file"/aarch64}"
    return 1
  done < <(cd "$native" && find . -type f | sort)
}

# The aarch64 headless host against the native one, every session under every plan.
compare_arm64_sessions() {
  local out=$ARM64_BUILD/sessions
  rm -rf "$out"
  mkdir -p "$out/keys"
  local entry name
  for entry in fuzz/corpus/session/*; do cp "$entry" "$out/keys/"; done
  for entry in "${ARM64_SESSIONS[@]}"; do printf '%b' "${entry#*:}" >"$out/keys/${entry%%:*}"; done
  local jobs running=0 keys plan
  jobs=$(nproc)
  for keys in "$out"/keys/*; do
    name=$(basename "$keys")
    for plan in "${ARM64_PLANS[@]}"; do
      run_arm64_session "$out/native/$name/$plan" "$keys" "$plan" "$ARM64_NATIVE_BUILD/zor-headless" &
      run_arm64_session "$out/aarch64/$name/$plan" "$keys" "$plan" "${ARM64_RUN[@]}" "$ARM64_BUILD/zor-headless" &
      running=$((running + 2))
      while [ "$running" -ge "$jobs" ]; do
        wait -n
        running=$((running - 1))
      done
    done
  done
  wait
  local differing=0 sessions=0
  for keys in "$out"/keys/*; do
    name=$(basename "$keys")
    for plan in "${ARM64_PLANS[@]}"; do
      sessions=$((sessions + 1))
      compare_arm64_session "$out/native/$name/$plan" "$out/aarch64/$name/$plan" "session $name, plan $plan" ||
        differing=$((differing + 1))
    done
  done
  local screens bytes
  screens=$(find "$out/native" -name '*.png' | wc -l)
  bytes=$(find "$out/native" -name printer -printf '%s\n' | awk '{ total += $1 } END { print total + 0 }')
  if [ "$differing" -ne 0 ]; then
    echo "aarch64 differs from native in $differing of $sessions session runs (outputs in $out)"
    return 1
  fi
  echo "aarch64 = native: $sessions session runs, $screens screens, $bytes printer bytes, logs and exit codes"
}
