#!/bin/sh
# Whether two builds of the recogniser find the same names: runs each
# build's ner_quality --list (every miss and false hit, with the figures)
# over the development corpora and compares the outputs byte for byte.
#
#   bench/ner/same_names.sh <old ner_quality> <new ner_quality> [corpus files...]
set -eu
old=$1
new=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -eq 0 ]; then
  set -- "$here/corpus.txt" "$here/corpus_dev.txt" "$here/corpus_dev7.txt" "$here/corpus_dev8.txt" "$here/corpus_dev9.txt"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$old" --list "$@" > "$out/old.txt"
"$new" --list "$@" > "$out/new.txt"
if cmp -s "$out/old.txt" "$out/new.txt"; then
  echo "same names: $(grep -c '^corpus:' "$out/new.txt") corpora, $(wc -l < "$out/new.txt") lines"
else
  diff "$out/old.txt" "$out/new.txt" | head -40
  exit 1
fi
