import { describe, expect, test } from 'vitest';
import { baseName, normalizeLineBreaks, protectDisabled } from './actions';
import { initialWorkspace, type WorkspaceState } from '../../state/workspace';
import type { DetectedEntity } from '../../types';

describe('line breaks of a loaded text', () => {
  test.each([
    ['a\r\nb', 'a\nb'],
    ['a\rb', 'a\nb'],
    ['a\r\r\nb', 'a\n\nb'],
    ['a\n\rb', 'a\n\nb'],
    ['\r\n\r\n', '\n\n'],
    ['no breaks', 'no breaks'],
  ])('%j becomes %j', (input, output) => {
    expect(normalizeLineBreaks(input)).toBe(output);
  });
});

describe('export base name', () => {
  test.each([
    ['contratto.docx', 'contratto'],
    ['archivio.tar.gz', 'archivio.tar'],
    ['Nuovo documento', 'Nuovo documento'],
    ['finisce.', 'finisce.'],
    ['.nascosto', ''],
  ])('%j gives %j', (name, base) => {
    expect(baseName(name)).toBe(base);
  });
});

describe('protect button', () => {
  const entity = (patch: Partial<DetectedEntity> = {}): DetectedEntity => ({
    id: '1',
    category: 'CodiceFiscale',
    original_value: 'X',
    start: 0,
    end: 1,
    source: 'DeterministicRule',
    confidence: 'High',
    deterministically_validated: true,
    review_status: 'Pending',
    ...patch,
  });
  const ready: WorkspaceState = { ...initialWorkspace, originalText: 'X', entities: [entity()] };

  test.each<[string, Partial<WorkspaceState>, boolean]>([
    ['ready', {}, false],
    ['blank text', { originalText: '  \n' }, true],
    ['no entities', { entities: [] }, true],
    ['critical pending', { entities: [entity({ confidence: 'Low' })] }, true],
    ['critical low confirmed', { entities: [entity({ confidence: 'Low', review_status: 'Confirmed' })] }, false],
    ['low but not critical', { entities: [entity({ confidence: 'Low', category: 'Nome' })] }, false],
    ['scan out of date', { isScanStale: true }, true],
    ['freshness answer pending', { freshnessPending: 1 }, true],
  ])('%s: disabled %s', (_name, patch, disabled) => {
    expect(protectDisabled({ ...ready, ...patch })).toBe(disabled);
  });
});
