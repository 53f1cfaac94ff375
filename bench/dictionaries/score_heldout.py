#!/usr/bin/env python3
"""Scores the sector dictionaries on bench/dictionaries/heldout.tsv.

The sentences were written by someone who never saw the patterns; do not tune
the patterns on them (write a new set instead). Signs the sources with a
throw-away key, starts zandrelo-devserver trusting that key, sends every
sentence to detect_entities and compares the dictionary hits (category and
overlap with the expected text; Diagnosi and Patologia count as one).

  bench/dictionaries/score_heldout.py build
"""
import collections, json, os, subprocess, sys, tempfile, urllib.request

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build')
root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sign = os.path.join(build, 'tools/zandrelo-sign/zandrelo-sign')
work = tempfile.mkdtemp(prefix='zandrelo-heldout-')
packages = os.path.join(work, 'pacchetti')
os.mkdir(packages)
key = os.path.join(work, 'chiave')
subprocess.run([sign, 'keygen', key], check=True, stdout=subprocess.DEVNULL)
public = subprocess.run([sign, 'public-key', key], check=True, capture_output=True, text=True).stdout.strip()
subprocess.run(['sh', os.path.join(root, 'scripts/sign-dictionaries.sh'), key], check=True, stdout=subprocess.DEVNULL,
               env=dict(os.environ, ZANDRELO_SIGN=sign, ZANDRELO_DICTIONARY_PACKAGES=packages))
env = dict(os.environ, ZANDRELO_DATA_DIR=os.path.join(work, 'dati'), XDG_DATA_HOME=os.path.join(work, 'xdg'),
           ZANDRELO_DICTIONARIES_DIR=packages)
server = subprocess.Popen([os.path.join(build, 'apps/desktop/app/zandrelo-devserver'), '--trusted-key', public],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
url, token = server.stdout.readline().split()


def dictionary_hits(text):
    request = urllib.request.Request(url + 'ipc/detect_entities', data=json.dumps({'text': text}).encode(),
                                     headers={'X-Zandrelo-Token': token})
    answer = json.load(urllib.request.urlopen(request))
    return [e for e in answer['body']['entities'] if e['source'] == 'Dictionary']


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
server.terminate()

print(f'found {sum(found.values())} of {sum(total.values())}')
for category in sorted(total):
    print(f'  {category:22} {found[category]}/{total[category]}')
print(f'hits in {len(negatives)} near-miss sentences: {false_on_negatives}')
print(f'hits in positive sentences that match no expected item: {extra}')
