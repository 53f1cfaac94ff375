// A stand-in for the name-recognition sidecar: reads the text on stdin and
// answers, in the sidecar's JSON form, every occurrence of a few fixed names
// with their UTF-8 byte offsets. Started as `node fake-ner.mjs <model>`.
const NAMES = [
  ['Mario Rossi', 'PER'],
  ['Giulia Bianchi', 'PER'],
  ['Milano', 'LOC'],
  ['Acme Servizi', 'ORG'],
];

const chunks = [];
for await (const chunk of process.stdin) chunks.push(chunk);
const bytes = Buffer.concat(chunks);
const found = [];
for (const [name, label] of NAMES) {
  const needle = Buffer.from(name, 'utf8');
  for (let at = bytes.indexOf(needle); at !== -1; at = bytes.indexOf(needle, at + needle.length)) {
    found.push({ text: name, label, start: at, end: at + needle.length });
  }
}
found.sort((a, b) => a.start - b.start);
process.stdout.write(JSON.stringify(found));
