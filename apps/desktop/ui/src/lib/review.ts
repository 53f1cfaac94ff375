import type { DetectedEntity } from '../types';
import { offsetValue } from './utf8';

// A new detection replaces the entity list whole, with fresh ids and every
// entity pending. The user's decisions belong to a value at a place, not to
// an id, so they are carried over to the entity that is the same finding.

function findingKey(e: DetectedEntity): string | null {
  const start = offsetValue(e.start);
  const end = offsetValue(e.end);
  if (start === null || end === null) return null;
  return `${e.category}\u0000${start}\u0000${end}\u0000${e.original_value}`;
}

/** The new entities, each with the decision the user took on the same finding before. */
export function carryReviewDecisions(previous: DetectedEntity[], next: DetectedEntity[]): DetectedEntity[] {
  const decided = new Map<string, DetectedEntity['review_status']>();
  for (const e of previous) {
    if (e.review_status === 'Pending') continue;
    const key = findingKey(e);
    if (key !== null) decided.set(key, e.review_status);
  }
  if (decided.size === 0) return next;
  return next.map((e) => {
    const key = findingKey(e);
    const status = key === null ? undefined : decided.get(key);
    return status === undefined || status === e.review_status ? e : { ...e, review_status: status };
  });
}
