#!/usr/bin/env bash
# run_web_tests runs every browser test file in tests/web, each with node inside the
# loopback-only namespace, once on the threaded build and once on the one-thread build,
# and fails when one of them fails, after running the rest. The
# build, the modules and the namespace are stand-ins that record what they were asked.
# Usage: WebTestFiles.sh SOURCE-DIR
set -euo pipefail
cd "$1"
source scripts/lib/packages.sh
source scripts/lib/web.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# node run outside the namespace is recorded as such.
mkdir "$work/bin"
printf '#!/bin/sh\necho "node outside the namespace: $*" >>"%s/runs"\n' "$work" >"$work/bin/node"
chmod +x "$work/bin/node"
PATH=$work/bin:$PATH

ensure_packages() { :; }
web_tests_unavailable() { :; }
build_web() { :; }
install_web_test_modules() { :; }
offline() {
  echo "threads ${ZOR_WEB_THREADS:-unset}: $*" >>"$work/runs"
  [ "$2" != "${FAILING:-}" ]
}

files=$(find tests/web -maxdepth 1 -name '*.test.js' | sort)
expected=$(for threads in off on; do sed "s|\$| $WEB_SITE HEADLESS|; s|^|threads $threads: node |" <<<"$files"; done | sort)
[ -n "$expected" ] || { echo "no browser test files found"; exit 1; }
failed=0

check() {
  local failing=$1 want_rc=$2 rc=0
  : >"$work/runs"
  FAILING=$failing run_web_tests HEADLESS >/dev/null || rc=$?
  local runs
  runs=$(sort "$work/runs")
  if [ "$runs" != "$expected" ] || [ "$rc" != "$want_rc" ]; then
    echo "with ${failing:-no file} failing: exit code $rc (expected $want_rc), ran:"
    echo "$runs"
    echo "expected:"
    echo "$expected"
    failed=1
  fi
}

check "" 0
check "$(head -1 <<<"$files")" 1
exit "$failed"
