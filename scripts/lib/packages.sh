# Installs the Debian packages given as arguments that are not installed yet.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${missing[*]}; install them as root with: apt-get install ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  # Another apt (a machine updating itself) may hold the package lock: wait for it.
  # The lock timeout covers installing but not the package lists, so their update is
  # tried again while another one holds them.
  local apt=("${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  local waited_s=0 out
  until out=$("${apt[@]}" update -qq 2>&1); do
    if ! grep -q 'Could not get lock' <<<"$out" || [ "$waited_s" -ge 600 ]; then
      echo "$out" >&2
      return 1
    fi
    sleep 5
    waited_s=$((waited_s + 5))
  done
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libx11-dev libpng-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev libcups2-dev libdbus-1-dev libvpx-dev)
TEST_PACKAGES=(xvfb xdotool x11-apps weston openbox clang clang-format libclang-rt-14-dev git python3 poppler-utils cups dbus ffmpeg python3-pil)
# The browser version: its compiler and the server scripts/web starts, and the browser its tests drive.
WEB_PACKAGES=(emscripten ninja-build cmake nodejs)
WEB_TEST_PACKAGES=(chromium nodejs iproute2 util-linux poppler-utils xvfb xdotool ffmpeg)
# Making the Debian packages (dpkg-buildpackage, debhelper) and checking them.
PACKAGE_PACKAGES=(dpkg-dev build-essential debhelper zlib1g-dev git python3 file lintian desktop-file-utils appstream man-db)
# Cross-building for 64-bit ARM and running its programs (scripts/arm64).
ARM64_PACKAGES=(g++-aarch64-linux-gnu qemu-user)
