#!/usr/bin/env bash
# Every package and pkg-config module the build looks for comes with a Debian package in
# BUILD_PACKAGES, and every program a test starts with one in TEST_PACKAGES (the browser
# tests': WEB_TEST_PACKAGES), so that a fresh machine's set-up installs all they need.
# Usage: BuildPackages.sh SOURCE-DIR
set -euo pipefail
cd "$1"
source scripts/lib/packages.sh

# What CMake looks for, and the Debian package that brings it.
declare -A debian_package=(
  [PNG]=libpng-dev [CLI11]=libcli11-dev [SDL2]=libsdl2-dev [GTest]=libgtest-dev [benchmark]=libbenchmark-dev
  [Cups]=libcups2-dev [X11]=libx11-dev [PkgConfig]=pkg-config [Threads]=g++
  [cairo-pdf]=libcairo2-dev [dbus-1]=libdbus-1-dev [vpx]=libvpx-dev
)

# find_package(NAME ...) gives NAME; pkg_check_modules(PREFIX [OPTIONS] MODULE[>=VERSION]...)
# gives each MODULE.
wanted() {
  sed 's/#.*//' CMakeLists.txt cmake/*.cmake | tr '\n' ' ' |
    grep -oE '(find_package|pkg_check_modules)[[:space:]]*\([^)]*\)' |
    while read -r call; do
      read -ra words <<<"$(tr '()' '  ' <<<"$call")"
      case ${words[0]} in
        find_package) echo "find_package ${words[1]}" ;;
        pkg_check_modules)
          for word in "${words[@]:2}"; do
            [[ $word =~ ^[A-Z_]+$ ]] || echo "pkg_check_modules ${word%%[<>=]*}"
          done
          ;;
      esac
    done | sort -u
}

failed=0 found=0
while read -r call name; do
  found=$((found + 1))
  if [ -z "${debian_package[$name]+known}" ]; then
    echo "$call($name): add its Debian package to BUILD_PACKAGES and to this test's table"
    failed=1
  elif ! printf '%s\n' "${BUILD_PACKAGES[@]}" | grep -qxF "${debian_package[$name]}"; then
    echo "$call($name): ${debian_package[$name]} is not in BUILD_PACKAGES (scripts/lib/packages.sh)"
    failed=1
  fi
done < <(wanted)
# A parse that finds nothing would pass anything.
[ "$found" -gt 0 ] || { echo "no find_package or pkg_check_modules found"; exit 1; }

# The programs the tests start, and the listed Debian package that brings each.
declare -A program_package=(
  [Xvfb]=xvfb [xdotool]=xdotool [xwd]=x11-apps [xlogo]=x11-apps [weston]=weston [openbox]=openbox
  [cupsd]=cups [lpstat]=cups [dbus-daemon]=dbus [pdfinfo]=poppler-utils [pdftoppm]=poppler-utils
  [pdfimages]=poppler-utils [chromium]=chromium [node]=nodejs
  [python3]=python3 [/usr/bin/python3]=python3 [ffmpeg]=ffmpeg [ffprobe]=ffmpeg
)

# The program names where the tests start or look for a program, each with the list that
# must bring it: a child's argument list, a tool run, the tools checked before a test, a
# browser test's child process or browser, and run_web_tests' node.
quoted_words() { grep -oE '"[^"]+"' | tr -d '"'; }
started() {
  grep -ohE '(Argv = |RunTool\()\{"[^"]+"' tests/*.cpp tests/*.h | quoted_words | sed 's/^/TEST_PACKAGES /'
  grep -ohE 'NEEDS_TOOLS\(("[^"]+",? *)+\)|for \(const char\* tool : \{[^}]*\}' tests/*.cpp tests/*.h |
    quoted_words | sed 's/^/TEST_PACKAGES /'
  grep -ohE "(execFileSync|execFile|spawnSync|spawn)\('[^']+'|'/usr/bin/[^']+'" tests/web/*.js |
    grep -oE "'[^']+'" | tr -d "'" | sed 's|^/usr/bin/||; s/^/WEB_TEST_PACKAGES /'
  grep -ohE 'offline [a-z]+ "' scripts/lib/web.sh | sed 's/^offline /WEB_TEST_PACKAGES /; s/ "$//'
}

programs=0
declare -A seen=()
while read -r list program; do
  programs=$((programs + 1))
  seen[$program]=1
  declare -n packages=$list
  if [ -z "${program_package[$program]+known}" ]; then
    echo "a test starts $program: add the Debian package that brings it to $list and to this test's table"
    failed=1
  elif ! printf '%s\n' "${packages[@]}" | grep -qxF "${program_package[$program]}"; then
    echo "a test starts $program: ${program_package[$program]} is not in $list (scripts/lib/packages.sh)"
    failed=1
  fi
  unset -n packages
done < <(started | sort -u)
[ "$programs" -gt 0 ] || { echo "no program started by a test found"; exit 1; }
for program in "${!program_package[@]}"; do
  [ -n "${seen[$program]+started}" ] || { echo "no test starts $program: drop it from this test's table"; failed=1; }
done
exit "$failed"
