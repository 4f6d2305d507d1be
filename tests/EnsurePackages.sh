#!/usr/bin/env bash
# ensure_packages as root, through sudo and with neither, on a machine that has some of the
# packages: the package query, id, sudo and apt-get are stand-ins, so nothing is installed.
# Usage: EnsurePackages.sh SOURCE-DIR
set -euo pipefail
lib=$1/scripts/lib/packages.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stub() {
  printf '#!/bin/sh\n%s\n' "$2" >"$1"
  chmod +x "$1"
}

# The stand-ins read what the case sets: STUB_UID, STUB_INSTALLED, STUB_UPDATE (ok, locked
# once, broken) and append each apt-get call to STUB_CALLS, with "sudo" before one made through it.
make_bin() {
  local bin=$1 with_sudo=$2
  mkdir "$bin"
  ln -s "$(command -v grep)" "$bin/grep"
  ln -s "$(command -v env)" "$bin/env"
  stub "$bin/sleep" 'exit 0'
  stub "$bin/id" '[ "$1" = -u ] && echo "$STUB_UID"'
  stub "$bin/dpkg-query" 'for asked; do :; done
for pkg in $STUB_INSTALLED; do [ "$pkg" = "$asked" ] && echo "install ok installed" && exit 0; done
exit 1'
  stub "$bin/apt-get" 'call=${STUB_SUDO:+sudo }apt-get verb=
while [ $# -gt 0 ]; do
  case $1 in -o) shift ;; -*) ;; *) call="$call $1"; [ -n "$verb" ] || verb=$1 ;; esac
  shift
done
echo "$call" >>"$STUB_CALLS"
[ "$verb" = update ] || exit 0
case $STUB_UPDATE in
  broken) echo "E: The repository is not signed." >&2; exit 100 ;;
  locked) [ -e "$STUB_CALLS.locked" ] && exit 0; : >"$STUB_CALLS.locked"
          echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 7 (apt-get)" >&2; exit 100 ;;
esac'
  [ "$with_sudo" = no ] || stub "$bin/sudo" 'STUB_SUDO=1 exec "$@"'
}

cases=(
  # uid | sudo | installed | asked for | update | exit code | apt-get calls, ";" between | on standard error
  "0   |no |a b|a b  |ok    |0|                                            |"
  "1000|no |a b|a b  |ok    |0|                                            |"
  "0   |no |a  |a b c|ok    |0|apt-get update;apt-get install b c          |"
  "0   |yes|a  |a b  |ok    |0|apt-get update;apt-get install b            |"
  "1000|yes|a  |a b  |ok    |0|sudo apt-get update;sudo apt-get install b  |"
  "1000|no |a  |a b  |ok    |1|                                            |Missing packages: b; install them as root with: apt-get install b"
  "0   |no |   |a    |locked|0|apt-get update;apt-get update;apt-get install a|"
  "0   |no |   |a    |broken|1|apt-get update                              |E: The repository is not signed."
)

trim() { sed 's/^ *//; s/ *$//' <<<"$1"; }

failed=0 n=0
for row in "${cases[@]}"; do
  IFS='|' read -r uid sudo installed asked update want_rc want_calls want_err <<<"$row"
  uid=$(trim "$uid") sudo=$(trim "$sudo") installed=$(trim "$installed") asked=$(trim "$asked")
  update=$(trim "$update") want_calls=$(trim "$want_calls")
  n=$((n + 1))
  dir=$work/$n
  mkdir "$dir"
  make_bin "$dir/bin" "$sudo"
  rc=0
  /usr/bin/env -i PATH="$dir/bin" STUB_UID="$uid" STUB_INSTALLED="$installed" STUB_UPDATE="$update" \
    STUB_CALLS="$dir/calls" "$BASH" -c 'source "$1"; shift; ensure_packages "$@"' _ "$lib" $asked \
    >"$dir/out" 2>"$dir/err" || rc=$?
  calls=$(paste -sd';' "$dir/calls" 2>/dev/null || true)
  err=$(cat "$dir/err")
  if [ "$rc" != "$want_rc" ] || [ "$calls" != "$want_calls" ] || [ "$err" != "$want_err" ]; then
    echo "uid $uid, sudo $sudo, installed '$installed', asked for '$asked', update $update:"
    echo "  exit code $rc (expected $want_rc)"
    echo "  apt-get calls '$calls' (expected '$want_calls')"
    echo "  standard error '$err' (expected '$want_err')"
    failed=1
  fi
done
exit "$failed"
