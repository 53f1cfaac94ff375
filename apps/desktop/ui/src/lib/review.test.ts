import { describe, expect, test } from 'vitest';
import { LosslessNumber } from '../ipc';
import { carryReviewDecisions } from './review';
import type { DetectedEntity } from '../types';

const entity = (patch: Partial<DetectedEntity>): DetectedEntity => ({
  id: 'x',
  category: 'NomeCompleto',
  original_value: 'Mario Rossi',
  start: 10,
  end: 21,
  source: 'GenericNer',
  confidence: 'Medium',
  deterministically_validated: false,
  review_status: 'Pending',
  ...patch,
});

describe('review decisions across a new detection', () => {
  test.each<[string, Partial<DetectedEntity>, Partial<DetectedEntity>, string]>([
    ['rejected kept', { review_status: 'Rejected' }, {}, 'Rejected'],
    ['confirmed kept', { review_status: 'Confirmed' }, {}, 'Confirmed'],
    ['edited kept', { review_status: 'Edited' }, {}, 'Edited'],
    ['new id, same finding', { id: 'a', review_status: 'Rejected' }, { id: 'b' }, 'Rejected'],
    ['moved by an edit above it', { review_status: 'Rejected' }, { start: 12, end: 23 }, 'Pending'],
    ['other category at the place', { review_status: 'Rejected' }, { category: 'Azienda' }, 'Pending'],
    ['other text at the place', { review_status: 'Rejected' }, { original_value: 'Maria Rossi' }, 'Pending'],
    ['offsets as exact digits', { review_status: 'Confirmed', start: 10, end: 21 }, { start: new LosslessNumber('10'), end: new LosslessNumber('21') }, 'Confirmed'],
  ])('%s', (_name, before, after, status) => {
    const [carried] = carryReviewDecisions([entity(before)], [entity(after)]);
    expect(carried.review_status).toBe(status);
  });

  test('only the decided ones change; new findings arrive pending', () => {
    const before = [entity({ id: '1', review_status: 'Rejected' }), entity({ id: '2', start: 30, end: 41 })];
    const after = [
      entity({ id: '3' }),
      entity({ id: '4', start: 30, end: 41 }),
      entity({ id: '5', category: 'Email', original_value: 'a@b.it', start: 50, end: 56 }),
    ];
    expect(carryReviewDecisions(before, after).map((e) => [e.id, e.review_status])).toEqual([
      ['3', 'Rejected'],
      ['4', 'Pending'],
      ['5', 'Pending'],
    ]);
  });

  test('a pending status answered by the back end is not turned back', () => {
    const [carried] = carryReviewDecisions([entity({ review_status: 'Pending' })], [entity({ review_status: 'Confirmed' })]);
    expect(carried.review_status).toBe('Confirmed');
  });
});
