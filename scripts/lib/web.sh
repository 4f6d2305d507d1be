# The browser version: build/web, built with Debian's emscripten; the site is build/web/site.
WEB_BUILD=build/web
WEB_SITE=$WEB_BUILD/site

# Debian's emcc runs its tools with the machine's node, which finds their modules
# only here when it is not Debian's own.
export NODE_PATH=/usr/share/nodejs

build_web() {
  emcmake cmake -S . -B "$WEB_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$WEB_BUILD"
}

# The browser tests' own packages, as their lock file pins them.
install_web_test_modules() {
  command -v npm >/dev/null || ensure_packages npm
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
}

# Runs a command in a new network namespace that has nothing but loopback, so that a
# browser started there cannot reach any other machine.
offline() {
  unshare -n sh -c 'ip link set lo up && exec "$0" "$@"' "$@"
}
