import { exactDigits } from '../../ipc';
import type { DictionaryInfo } from '../../types';

/**
 * The ids to send when one dictionary is switched, in card order: that one
 * when it was off, and every other one that is on.
 */
export function idsAfterSwitch(list: DictionaryInfo[], switched: string): string[] {
  return list
    .filter((d) => (d.id === switched ? d.enabled !== true : d.enabled === true))
    .map((d) => d.id);
}

/** Each card is on exactly when the back end answered its id as kept. */
export function withEnabled(list: DictionaryInfo[], kept: string[]): DictionaryInfo[] {
  const on = new Set(kept);
  return list.map((d) => ({ ...d, enabled: on.has(d.id) }));
}

/** The number of enabled dictionaries and the sum of their pattern counts (as digits). */
export function activeSummary(list: DictionaryInfo[]): { enabled: number; patterns: string } {
  let enabled = 0;
  let patterns = 0n;
  for (const d of list) {
    if (d.enabled !== true) continue;
    enabled += 1;
    patterns += BigInt(exactDigits(d.pattern_count));
  }
  return { enabled, patterns: patterns.toString() };
}
