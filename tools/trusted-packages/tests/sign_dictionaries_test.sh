#!/bin/sh
# scripts/sign-dictionaries.sh with a key made here: every shipped source
# becomes a package that zandrelo-sign checked under that key, and none of
# them passes the build step that keeps only the publisher's packages.
# Arguments: the repository root, zandrelo-sign, zandrelo-trusted-packages.
set -u
root=$1
sign=$2
trusted=$3
work=$(mktemp -d /tmp/zandrelo-sign-dictionaries-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0

"$sign" keygen "$work/test.key" >/dev/null || exit 1
ZANDRELO_SIGN=$sign ZANDRELO_DICTIONARY_PACKAGES=$work/packages \
  sh "$root/scripts/sign-dictionaries.sh" "$work/test.key" >"$work/out" 2>&1 || { cat "$work/out"; exit 1; }

for folder in "$root"/resources/dictionaries/sources/*/; do
  id=$(basename "$folder")
  [ -s "$work/packages/$id.pkg.json" ] || { echo "no package for $id"; status=1; }
done
[ "$(ls "$work/packages" | wc -l)" -eq "$(ls -d "$root"/resources/dictionaries/sources/*/ | wc -l)" ] ||
  { echo "packages and sources differ in number"; status=1; }

# Signed with a test key: the resources get none of them.
"$trusted" "$work/resources" "$work"/packages/*.pkg.json 2>"$work/refused" || status=1
[ -z "$(ls "$work/resources")" ] || { echo "a test-key package reached the resources"; status=1; }
[ "$(grep -c 'escluso' "$work/refused")" -eq "$(ls "$work/packages" | wc -l)" ] || { cat "$work/refused"; status=1; }

# Usage and a missing key are refused.
sh "$root/scripts/sign-dictionaries.sh" >/dev/null 2>&1
[ $? -eq 2 ] || { echo "no argument: not a usage error"; status=1; }
ZANDRELO_SIGN=$sign sh "$root/scripts/sign-dictionaries.sh" "$work/absent.key" >/dev/null 2>&1
[ $? -eq 1 ] || { echo "a missing key was not refused"; status=1; }
exit $status
