import { describe, expect, test } from 'vitest';
import { TABLES } from '../i18n';
import type { DetectedEntity } from '../types';
import { categoryLabel, colourGroup, confidenceLabel, isCriticalPending, placeholderGroup, sourceLabel, summaryGroup } from './entities';
import { passesFilters } from '../views/workspace/ScannedItemsDrawer';
import { initialWorkspace, type ReviewFilters } from '../state/workspace';

describe('colour groups', () => {
  test.each([
    ['NomeCompleto', 'persona'],
    ['DataNascita', 'persona'],
    ['Email', 'contatto'],
    ['Cellulare', 'contatto'],
    ['Cap', 'contatto'],
    ['Iban', 'finanziario'],
    ['CartaCredito', 'finanziario'],
    ['Azienda', 'azienda'],
    ['Matricola', 'azienda'],
    ['CodiceFiscale', 'documento'],
    ['PartitaIva', 'documento'],
    ['NumeroPratica', 'documento'],
    ['IndirizzoIP', 'contatto'],
    ['ApiKeyOToken', 'altro'],
    ['EMAIL_1', 'contatto'],
    ['PERSONA_2', 'altro'],
  ])('%s is %s', (name, group) => {
    expect(colourGroup(name)).toBe(group);
  });
});

describe('summary groups', () => {
  test.each([
    ['CodiceFiscale', 'catFiscalCodes'],
    ['PartitaIva', 'catFiscalCodes'],
    ['Iban', 'catFinancial'],
    ['Importo', 'catFinancial'],
    ['Pec', 'catContacts'],
    ['Telefono', 'catContacts'],
    ['Passaporto', 'catDocuments'],
    ['NumeroPratica', 'catDocuments'],
    ['NomeCompleto', 'catOther'],
  ])('%s is %s', (name, group) => {
    expect(summaryGroup(name)).toBe(group);
  });
});

describe('labels', () => {
  const it = TABLES.it;
  const en = TABLES.en;
  test.each([
    ['CodiceFiscale', 'Codice fiscale', 'Italian tax code'],
    ['Citta', 'Città', 'City'],
    ['NumeroContratto', 'Numero Contratto', 'Numero Contratto'],
    ['IndirizzoIP', 'Indirizzo I P', 'Indirizzo I P'],
    ['toString', 'to String', 'to String'],
  ])('category %s', (category, itLabel, enLabel) => {
    expect(categoryLabel(it, category)).toBe(itLabel);
    expect(categoryLabel(en, category)).toBe(enLabel);
  });
  test.each([
    ['DeterministicRule', 'Deterministico'],
    ['GenericNer', 'NER'],
    ['Dictionary', 'Dizionario'],
    ['ManualReview', 'Manuale'],
    ['PersonalVocabulary', 'PersonalVocabulary'],
  ])('source %s', (source, label) => {
    expect(sourceLabel(it, source)).toBe(label);
  });
  test('confidence', () => {
    expect(['High', 'Medium', 'Low'].map((c) => confidenceLabel(it, c))).toEqual(['Alta', 'Media', 'Bassa']);
  });
});

const entity = (patch: Partial<DetectedEntity>): DetectedEntity => ({
  id: 'x',
  category: 'CodiceFiscale',
  original_value: 'v',
  start: 0,
  end: 1,
  source: 'DeterministicRule',
  confidence: 'Low',
  deterministically_validated: false,
  review_status: 'Pending',
  ...patch,
});

describe('critical pending', () => {
  test.each<[Partial<DetectedEntity>, boolean]>([
    [{}, true],
    [{ category: 'Telefono' }, true],
    [{ category: 'CartaCredito' }, true],
    [{ category: 'Cellulare' }, false],
    [{ confidence: 'Medium' }, false],
    [{ review_status: 'Confirmed' }, false],
    [{ review_status: 'Rejected' }, false],
  ])('%j: %s', (patch, critical) => {
    expect(isCriticalPending(entity(patch))).toBe(critical);
  });
});

describe('review filters', () => {
  const all: ReviewFilters = initialWorkspace.reviewFilters;
  const list = [
    entity({ id: 'a', review_status: 'Confirmed', source: 'DeterministicRule', confidence: 'High' }),
    entity({ id: 'b', review_status: 'Pending', source: 'GenericNer', confidence: 'Medium' }),
    entity({ id: 'c', review_status: 'Rejected', source: 'Dictionary', confidence: 'Low' }),
    entity({ id: 'd', review_status: 'Pending', source: 'PersonalVocabulary', confidence: 'High' }),
  ];
  test.each<[Partial<ReviewFilters>, string[]]>([
    [{}, ['a', 'b', 'c', 'd']],
    [{ status: 'Confirmed' }, ['a']],
    [{ status: 'Pending' }, ['b', 'd']],
    [{ status: 'Rejected' }, ['c']],
    [{ status: 'ManualReview' }, []],
    [{ source: 'GenericNer' }, ['b']],
    [{ source: 'DeterministicRule', confidence: 'High' }, ['a']],
    [{ status: 'Pending', confidence: 'High' }, ['d']],
  ])('%j lists %j', (patch, ids) => {
    expect(list.filter((e) => passesFilters(e, { ...all, ...patch })).map((e) => e.id)).toEqual(ids);
  });
});

describe('colour group of a placeholder chip', () => {
  test.each([
    ['[PERSONA_1]', 'persona'],
    ['[PERSONA]', 'persona'],
    ['[CITTA_3]', 'contatto'],
    ['[AZIENDA_12]', 'azienda'],
    ['[DATORE_LAVORO_1]', 'azienda'],
    ['[CODICE_FISCALE_2]', 'documento'],
    ['[PARTITA_IVA]', 'documento'],
    ['[CONTO_CORRENTE_1]', 'finanziario'],
    ['[EMAIL_1]', 'contatto'],
    ['[API_KEY_1]', 'altro'],
  ])('%s is %s', (token, group) => {
    expect(placeholderGroup(token)).toBe(group);
  });
});
