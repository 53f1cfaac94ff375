#!/usr/bin/env python3
"""Scores the sector dictionaries on bench/dictionaries/heldout.tsv.

The sentences were written by someone who never saw the patterns; do not tune
the patterns on them (write a new set instead). Signs the sources with a
throw-away key, starts zandrelo-devserver trusting that key, sends every
sentence to detect_entities and compares the dictionary hits (category and
overlap with the expected text; Diagnosi and Patologia count as one).

  bench/dictionaries/score_heldout.py build
"""
import collections, os, sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from signed_devserver import SignedDevserver  # noqa: E402

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
server = SignedDevserver(sys.argv[1] if len(sys.argv) > 1 else 'build')


def dictionary_hits(text):
    return [e for e in server.call('detect_entities', {'text': text})['entities'] if e['source'] == 'Dictionary']


same = lambda c: 'Patologia' if c == 'Diagnosi' else c
positives, negatives = collections.defaultdict(list), []
for line in open(os.path.join(root, 'bench/dictionaries/heldout.tsv'), encoding='utf-8'):
    if line.startswith('#') or not line.strip():
        continue
    category, expected, sentence = line.rstrip('\n').split('\t')
    (negatives.append(sentence) if category == 'NONE' else positives[sentence].append((category, expected)))

found, total, extra = collections.Counter(), collections.Counter(), 0
for sentence, expectations in positives.items():
    hits, used, data = dictionary_hits(sentence), set(), sentence.encode()
    for category, expected in expectations:
        start = data.index(expected.encode())
        end = start + len(expected.encode())
        total[category] += 1
        overlapping = [i for i, h in enumerate(hits) if h['start'] < end and start < h['end']]
        used.update(overlapping)
        if any(same(hits[i]['category']) == same(category) for i in overlapping):
            found[category] += 1
    extra += len(hits) - len(used)
false_on_negatives = sum(len(dictionary_hits(s)) for s in negatives)
server.stop()

print(f'found {sum(found.values())} of {sum(total.values())}')
for category in sorted(total):
    print(f'  {category:22} {found[category]}/{total[category]}')
print(f'hits in {len(negatives)} near-miss sentences: {false_on_negatives}')
print(f'hits in positive sentences that match no expected item: {extra}')
