#!/usr/bin/env bash
# The checks that may skip themselves on a machine that cannot run them (the browser test, the
# screen tour) say so in one line and pass there, but fail in CI (the environment variable CI
# set), where a check that cannot run would hide a broken game.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # what, expected exit code (a number, or "fail" for any but 0), expected word, command...
  local what=$1 expected=$2 word=$3 out rc
  shift 3
  out=$("$@" 2>&1) && rc=0 || rc=$?
  local lines
  lines=$(printf '%s\n' "$out" | grep -c .)
  if { [ "$expected" = fail ] && [ $rc -eq 0 ]; } || { [ "$expected" != fail ] && [ $rc -ne "$expected" ]; } ||
     [ "$lines" -ne 1 ] || ! grep -q "$word" <<<"$out"; then
    echo "FAILED: $what: exit $rc, said: $out"
    failures=$((failures + 1))
  else
    echo "ok   $what: $out"
  fi
}

# The browser test in a copy of the tree whose toolchain install fails, then whose npm fails.
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$root/scripts/web-test" "$root/package.json" "$root/package-lock.json" "$work/tree/"
mv "$work/tree/web-test" "$work/tree/scripts/"
printf '#!/bin/sh\necho "E: Unable to locate package emscripten" >&2\nexit 100\n' >"$work/tree/scripts/install-deps"
chmod +x "$work/tree/scripts/install-deps"
check "web-test, no toolchain, on a developer's machine" 0 "skipped" env -u CI "$work/tree/scripts/web-test"
check "web-test, no toolchain, in CI" fail "FAILED" env CI=true "$work/tree/scripts/web-test"
if command -v node >/dev/null; then  # the pinned version is read with Node.js before npm is asked
  printf '#!/bin/sh\nexit 0\n' >"$work/tree/scripts/install-deps"
  printf '#!/bin/sh\necho "npm ERR! network" >&2\nexit 1\n' >"$work/bin/npm"
  chmod +x "$work/bin/npm"
  check "web-test, no npm registry, on a developer's machine" 0 "skipped" env -u CI PATH="$work/bin:$PATH" "$work/tree/scripts/web-test"
  check "web-test, no npm registry, in CI" fail "FAILED" env CI=true PATH="$work/bin:$PATH" "$work/tree/scripts/web-test"
fi

# The screen tour with a PATH that has no xvfb-run.
mkdir -p "$work/plain"
for tool in bash dirname env; do ln -s "$(command -v $tool)" "$work/plain/$tool"; done
check "screen tour, no Xvfb, on a developer's machine" 77 "SKIPPED" env -u CI PATH="$work/plain" bash "$root/scripts/screen-tour" --check
check "screen tour, no Xvfb, in CI" fail "FAILED" env CI=true PATH="$work/plain" bash "$root/scripts/screen-tour" --check
# The package check with the same PATH, where none of the packaging tools is.
check "package check, no tools, on a developer's machine" 77 "skipped" env -u CI PATH="$work/plain" bash "$root/scripts/package-check" "$work"
check "package check, no tools, in CI" fail "FAILED" env CI=true PATH="$work/plain" bash "$root/scripts/package-check" "$work"
[ $failures -eq 0 ]
