#!/bin/sh
# With no display to open the window on, the application ends at once with
# exit code 101 and says why on stderr.
#   without_display.sh <zandrelo>
set -u
home=$(mktemp -d /tmp/zandrelo-no-display-XXXXXX)
trap 'rm -rf "$home"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/data" ZANDRELO_DATA_DIR="$home/zandrelo" \
  "$1" 2>"$home/stderr"
status=$?
if [ "$status" -ne 101 ]; then
  echo "exit code $status, expected 101"
  exit 1
fi
grep -qx "avvio dell'applicazione fallito: nessuno schermo disponibile per la finestra" "$home/stderr" || {
  echo "unexpected message:"; cat "$home/stderr"; exit 1; }
