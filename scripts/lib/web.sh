# The browser version: build/web, built with Debian's emscripten; the site is build/web/site,
# the benchmark page build/web/bench.
WEB_BUILD=build/web
WEB_SITE=$WEB_BUILD/site
WEB_BENCH=$WEB_BUILD/bench

# Debian's emcc runs its tools with the machine's node, which finds their modules
# only here when it is not Debian's own.
export NODE_PATH=/usr/share/nodejs

# Installs the packages in DIR exactly as its lock file pins them (npm checks each
# against the lock's hash).
npm_ci() {
  command -v npm >/dev/null || ensure_packages npm
  (cd "$1" && npm ci --no-audit --no-fund --loglevel=error)
}

# The page's WebM muxer; the build copies it into the site.
install_web_site_modules() {
  mkdir -p "$WEB_BUILD/modules"
  cp src/hosts/web/muxer/package.json src/hosts/web/muxer/package-lock.json src/hosts/web/muxer/.npmrc \
    "$WEB_BUILD/modules/"
  npm_ci "$WEB_BUILD/modules"
}

build_web() {
  install_web_site_modules
  emcmake cmake -S . -B "$WEB_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$WEB_BUILD"
}

# The browser tests' own packages.
install_web_test_modules() {
  npm_ci tests/web
}

# Runs a command in a new network namespace that has nothing but loopback, so that a
# browser started there cannot reach any other machine.
offline() {
  unshare -n sh -c 'ip link set lo up && exec "$0" "$@"' "$@"
}

# Says why the browser tests cannot run here, or nothing when they can.
web_tests_unavailable() {
  command -v emcmake >/dev/null || { echo "no emscripten"; return; }
  command -v chromium >/dev/null || { echo "no chromium"; return; }
  command -v node >/dev/null || { echo "no node"; return; }
  offline true 2>/dev/null || echo "no network namespace (unshare -n needs root or user namespaces)"
}

# Builds the site and runs the browser tests against the given zor-headless, the
# browser inside a namespace with only loopback. Where they cannot run at all they
# are skipped, except in CI, where that fails the run.
run_web_tests() {
  local headless=$1 missing
  ensure_packages "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" || true
  missing=$(web_tests_unavailable)
  if [ -n "$missing" ]; then
    if [ "${CI:-}" = true ]; then
      echo "browser tests cannot run: $missing" >&2
      return 1
    fi
    echo "browser tests skipped: $missing"
    return 0
  fi
  build_web
  install_web_test_modules
  # Every test file there runs, so that a new one cannot be left out, and each twice: on
  # a cross-origin-isolated page, which runs the threaded build, and on a plain one,
  # which runs the one-thread build. All run even after one fails, and the run then fails.
  local test_file threads failed=0
  for threads in on off; do
    for test_file in tests/web/*.test.js; do
      ZOR_WEB_THREADS=$threads offline node "$test_file" "$WEB_SITE" "$headless" || failed=1
    done
  done
  return "$failed"
}
