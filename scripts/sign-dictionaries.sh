#!/bin/sh
# scripts/sign-dictionaries.sh KEY_FILE
#
# Packs every dictionary source under resources/dictionaries/sources/<id>/
# (manifesto.json and contenuto.json) with `zandrelo-sign pack` into
# resources/dictionaries/<id>.pkg.json, signed with KEY_FILE. The publisher
# runs it with the private half of the key in TRUSTED_PACKAGE_KEYS, which is
# never kept in the repository; a package signed with any other key is left
# out of the build's resources and of the installation.
#
# The tool is build/tools/zandrelo-sign/zandrelo-sign (built when missing)
# unless ZANDRELO_SIGN names another; ZANDRELO_DICTIONARY_SOURCES and
# ZANDRELO_DICTIONARY_PACKAGES change the two folders (for tests).
# Stops at the first source that does not pack; exit status 1 then, 2 usage.
set -eu

if [ "$#" -ne 1 ]; then
  echo "uso: scripts/sign-dictionaries.sh <file chiave privata>" >&2
  exit 2
fi
key=$1
if [ ! -f "$key" ]; then
  echo "sign-dictionaries: chiave privata non trovata: $key" >&2
  exit 1
fi

root=$(cd "$(dirname "$0")/.." && pwd)
sources=${ZANDRELO_DICTIONARY_SOURCES:-$root/resources/dictionaries/sources}
packages=${ZANDRELO_DICTIONARY_PACKAGES:-$root/resources/dictionaries}
tool=${ZANDRELO_SIGN:-$root/build/tools/zandrelo-sign/zandrelo-sign}

if [ ! -x "$tool" ] && [ -z "${ZANDRELO_SIGN:-}" ]; then
  cmake --build "$root/build" --target zandrelo-sign >&2
fi
if [ ! -x "$tool" ]; then
  echo "sign-dictionaries: zandrelo-sign non trovato: $tool" >&2
  exit 1
fi

mkdir -p "$packages"
count=0
for folder in "$sources"/*/; do
  [ -d "$folder" ] || continue
  id=$(basename "$folder")
  if ! "$tool" pack "$folder/manifesto.json" "$folder/contenuto.json" "$key" "$packages/$id.pkg.json"; then
    echo "sign-dictionaries: $id non firmato" >&2
    exit 1
  fi
  echo "firmato: $packages/$id.pkg.json"
  count=$((count + 1))
done
if [ "$count" -eq 0 ]; then
  echo "sign-dictionaries: nessun dizionario in $sources" >&2
  exit 1
fi
