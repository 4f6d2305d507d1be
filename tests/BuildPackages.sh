#!/usr/bin/env bash
# Every package and pkg-config module the build looks for comes with a Debian package in
# BUILD_PACKAGES, so that a fresh machine's set-up installs all the build needs.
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
exit "$failed"
