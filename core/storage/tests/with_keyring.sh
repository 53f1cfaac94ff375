#!/bin/sh
# Runs a test binary against a throw-away GNOME Keyring: a private D-Bus
# session, a fresh HOME, a login keyring unlocked with a fixed password, no
# DISPLAY (so nothing can prompt). Without the tools the binary still runs
# and skips, saying why.
binary=$1
if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
  echo "with_keyring.sh: dbus-run-session or gnome-keyring-daemon is absent; the Secret Service tests skip"
  exec "$binary"
fi
home=$(mktemp -d "${TMPDIR:-/tmp}/zandrelo-keyring-XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/share" XDG_RUNTIME_DIR="$home/run" \
  XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
  dbus-run-session -- sh -c '
    printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
    ZANDRELO_TEST_KEYRING=1 exec "$0"' "$binary"
