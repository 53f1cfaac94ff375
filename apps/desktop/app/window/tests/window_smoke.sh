#!/bin/sh
# The window smoke test: two processes under one virtual display, in a
# throw-away home, the second checking what the first left in local storage.
#   window_smoke.sh <test binary> <screenshot.png>
set -eu
binary=$1
screenshot=$2
home=$(mktemp -d /tmp/zandrelo-window-smoke-XXXXXX)
# WebKit's helper processes may still be writing their shader cache when the
# window has gone: a folder that will not empty yet is tried again, and its
# removal never decides the test.
cleanup() {
  rm -rf "$home" 2>/dev/null || { sleep 1; rm -rf "$home" 2>/dev/null; } || true
}
trap cleanup EXIT
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config"
export XDG_RUNTIME_DIR="$home/runtime" ZANDRELO_DATA_DIR="$home/zandrelo" ZANDRELO_DICTIONARIES_DIR="$home/dizionari"
export ZANDRELO_SMOKE_STATE="$home/valore" ZANDRELO_SMOKE_SCREENSHOT="$screenshot"
mkdir -p "$ZANDRELO_DICTIONARIES_DIR"
unset DBUS_SESSION_BUS_ADDRESS
# In the sanitizer tree: the system libraries' own leaks are not ours. The
# slow unwinder sees through their frames, so the suppressions can match.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan-system-libraries.supp"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "[  SKIPPED ] xvfb-run is missing (package xvfb)"
  exit 0
fi
rm -f "$screenshot"
xvfb-run -a -s "-screen 0 1600x1000x24" "$binary" --gtest_filter='WindowSmoke.*'
xvfb-run -a -s "-screen 0 1600x1000x24" "$binary" --gtest_filter='WindowSmokeRestart.*'
test -s "$screenshot" || { echo "no screenshot at $screenshot"; exit 1; }
echo "screenshot: $screenshot"
