import type { DetectedEntity } from '../types';

// One detected name for the action tests; each test changes only what it is about.
export const testEntity = (patch: Partial<DetectedEntity> = {}): DetectedEntity => ({
  id: 'e1',
  category: 'NomeCompleto',
  original_value: 'Mario Rossi',
  start: 0,
  end: 11,
  source: 'GenericNer',
  confidence: 'High',
  deterministically_validated: false,
  review_status: 'Pending',
  ...patch,
});
