# Installs the Debian packages given as arguments that are not installed yet.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libx11-dev libpng-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev)
TEST_PACKAGES=(xvfb xdotool x11-apps clang libclang-rt-14-dev)
# The browser version: its compiler, and the browser its tests drive.
WEB_PACKAGES=(emscripten ninja-build cmake)
WEB_TEST_PACKAGES=(chromium iproute2 util-linux)
