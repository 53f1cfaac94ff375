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
import collections, json, os, subprocess, sys, tempfile, urllib.request

build = os.path.abspath(sys.argv[1])
files = sys.argv[2:]
root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sign = os.path.join(build, 'tools/zandrelo-sign/zandrelo-sign')
work = tempfile.mkdtemp(prefix='zandrelo-score-')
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


def call(command, args):
    request = urllib.request.Request(url + 'ipc/' + command, data=json.dumps(args).encode(),
                                     headers={'X-Zandrelo-Token': token})
    answer = json.load(urllib.request.urlopen(request))
    if not answer['ok']:
        raise SystemExit(f'{command}: {answer["body"]}')
    return answer['body']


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
server.terminate()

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
