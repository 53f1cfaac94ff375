import { expect, test } from 'vitest';
import { it as itTexts } from '../i18n/it';
import { busyText } from './BusyLine';

test.each([
  ['detect_entities', 'Rilevamento in corso…'],
  ['scan_leak', 'Controllo finale…'],
  ['export_document', 'Esportazione…'],
  ['load_document', 'Caricamento…'],
  ['list_documents', null],
  [null, null],
])('the busy line of %s', (command, text) => {
  expect(busyText(itTexts, command)).toBe(text);
});
