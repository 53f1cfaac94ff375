#!/bin/sh
# cmake --install into a throw-away prefix, then the layout the application
# and the desktop expect.
#   installation_test.sh <build folder>
set -eu
build=$1
prefix=$(mktemp -d /tmp/zandrelo-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
need() {
  if [ ! -e "$prefix/$1" ]; then
    echo "missing after installation: $1"
    status=1
  fi
}
need bin/zandrelo
need share/zandrelo/dictionaries
need share/zandrelo/ner/zandrelo-ner.tar.gz
need share/zandrelo/ner/zandrelo-ner.tar.gz.sha256
need share/applications/it.zandrelo.desktop.desktop
need share/icons/hicolor/16x16/apps/it.zandrelo.desktop.png
need share/icons/hicolor/128x128/apps/it.zandrelo.desktop.png
need share/icons/hicolor/256x256/apps/it.zandrelo.desktop.png
need share/icons/hicolor/scalable/apps/it.zandrelo.desktop.svg
[ -x "$prefix/bin/zandrelo" ] || { echo "bin/zandrelo is not executable"; status=1; }
entry="$prefix/share/applications/it.zandrelo.desktop.desktop"
if [ -e "$entry" ]; then
  grep -qx "Exec=$prefix/bin/zandrelo" "$entry" || { echo "the menu entry does not start $prefix/bin/zandrelo"; status=1; }
  grep -qx "Icon=it.zandrelo.desktop" "$entry" || { echo "the menu entry names another icon"; status=1; }
  grep -qx "Type=Application" "$entry" || { echo "the menu entry is not an application"; status=1; }
fi
# The packages of the build's resources, the publisher-signed ones, and
# only those.
for package in "$build"/resources/dictionaries/*.pkg.json; do
  [ -e "$package" ] || continue
  cmp -s "$package" "$prefix/share/zandrelo/dictionaries/$(basename "$package")" ||
    { echo "not installed as built: $(basename "$package")"; status=1; }
done
for package in "$prefix"/share/zandrelo/dictionaries/*.pkg.json; do
  [ -e "$package" ] || continue
  [ -e "$build/resources/dictionaries/$(basename "$package")" ] ||
    { echo "installed but not among the build's resources: $package"; status=1; }
done
# Nothing of the tests or the development server is installed.
for unwanted in bin/zandrelo-devserver bin/window_smoke_tests; do
  [ ! -e "$prefix/$unwanted" ] || { echo "installed although only for tests: $unwanted"; status=1; }
done
exit $status
