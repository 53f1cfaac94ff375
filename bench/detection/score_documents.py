#!/usr/bin/env python3
"""Scores detect_entities on whole documents written apart from the code.

  bench/detection/score_documents.py build docs.jsonl [clean.jsonl]

Each line of a file is {"id", "kind", "text", "items": [{"category", "value"}]},
`value` copied from the text; a clean file has no items. Signs the dictionary
sources with a throw-away key (so the sources as they are now are measured,
not the packages last signed), starts zandrelo-devserver trusting that key
with every dictionary active, and sends every text to detect_entities.

An item is scored at each place its value occurs: protected when every letter
and digit of it lies inside some entity (of any category: what matters is
that nothing stays readable), partly when some do, missed when none do.
Every entity in a clean document is a false hit. The sets are held out: read
the figures, never the misses, and never tune on them.
"""
import collections, json, os, sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from signed_devserver import SignedDevserver  # noqa: E402

files = sys.argv[2:]
server = SignedDevserver(sys.argv[1])
call = server.call


def word_byte(b):
    return chr(b).isalnum() or b >= 0x80


ids = [d['id'] for d in call('list_dictionaries', {})]
call('set_active_dictionaries', {'ids': ids})

outcome = collections.defaultdict(collections.Counter)  # category -> protected/partly/missed
false_hits = collections.Counter()                        # category of entities in clean documents
clean_docs = 0
for name in files:
    for line in open(name, encoding='utf-8'):
        if not line.strip():
            continue
        doc = json.loads(line)
        data = doc['text'].encode()
        entities = call('detect_entities', {'text': doc['text']})['entities']
        if not doc['items']:
            clean_docs += 1
            false_hits.update(e['category'] for e in entities)
            continue
        covered = bytearray(len(data))
        for e in entities:
            covered[e['start']:e['end']] = b'\1' * (e['end'] - e['start'])
        for item in doc['items']:
            value = item['value'].encode()
            at = data.find(value)
            while at >= 0:
                # Only where the value stands as a word of its own: "F" of
                # "Sesso: F", not the F of "Firenze".
                if (at > 0 and word_byte(data[at - 1]) and word_byte(value[0])) or \
                        (at + len(value) < len(data) and word_byte(data[at + len(value)]) and word_byte(value[-1])):
                    at = data.find(value, at + 1)
                    continue
                letters = [i for i in range(at, at + len(value)) if chr(data[i]).isalnum() or data[i] >= 0x80]
                inside = sum(covered[i] for i in letters)
                kind = 'protected' if inside == len(letters) else 'partly' if inside else 'missed'
                outcome[item['category']][kind] += 1
                at = data.find(value, at + len(value))
server.stop()

total = collections.Counter()
print(f'{"category":26} {"items":>6} {"protected":>9} {"partly":>7} {"missed":>7}')
for category in sorted(outcome):
    c = outcome[category]
    n = sum(c.values())
    total.update(c)
    print(f'{category:26} {n:6} {c["protected"] / n:9.2f} {c["partly"] / n:7.2f} {c["missed"] / n:7.2f}')
n = sum(total.values())
if n:
    print(f'{"all":26} {n:6} {total["protected"] / n:9.2f} {total["partly"] / n:7.2f} {total["missed"] / n:7.2f}')
if clean_docs:
    print(f'false hits in {clean_docs} clean documents: {sum(false_hits.values()) / clean_docs:.2f} a document')
    for category, count in false_hits.most_common():
        print(f'  {category:24} {count / clean_docs:.2f}')
