import type { DetectedEntity } from '../types';
import { ByteCursor, offsetValue } from './utf8';

// Both panels are drawn from sorted spans in one walk over the text: one
// element per entity, placeholder, finding or shown run, plain text between
// them in as few runs as the spans allow. A 115 KB text with thousands of
// entities is cut in a few milliseconds and drawn as that many elements,
// never one per letter.

export type Segment =
  | { kind: 'text'; text: string }
  | { kind: 'mark'; text: string; entity: DetectedEntity };

export interface Highlighted {
  segments: Segment[];
  /** Entities left out because their offsets do not fit the text. */
  leftOut: number;
}

/**
 * Cuts the text into plain runs and one mark per entity, by the entities'
 * UTF-8 byte offsets. An entity whose offsets are not start <= end <= the
 * text's byte length on character boundaries, or that begins inside the one
 * before it, is left out rather than drawn at a wrong place.
 */
export function splitHighlighted(text: string, entities: readonly DetectedEntity[]): Highlighted {
  const spans: Array<{ entity: DetectedEntity; start: number; end: number; order: number }> = [];
  let leftOut = 0;
  entities.forEach((entity, order) => {
    const start = offsetValue(entity.start);
    const end = offsetValue(entity.end);
    if (start === null || end === null || start > end) leftOut += 1;
    else spans.push({ entity, start, end, order });
  });
  spans.sort((a, b) => a.start - b.start || a.order - b.order);

  const cursor = new ByteCursor(text);
  const segments: Segment[] = [];
  let doneByte = 0;
  let done = 0;
  for (const { entity, start: startByte, end: endByte } of spans) {
    if (startByte < doneByte) {
      leftOut += 1;
      continue;
    }
    // An entity that does not fit must not move the cursor past the ones after it.
    const before = cursor.checkpoint();
    const start = cursor.exactly(startByte);
    const end = start === null ? null : cursor.exactly(endByte);
    if (start === null || end === null) {
      cursor.back(before);
      leftOut += 1;
      continue;
    }
    if (start > done) segments.push({ kind: 'text', text: text.slice(done, start) });
    segments.push({ kind: 'mark', text: entity.original_value, entity });
    done = end;
    doneByte = endByte;
  }
  if (done < text.length) segments.push({ kind: 'text', text: text.slice(done) });
  return { segments, leftOut };
}

export type ProtectedPiece =
  | { kind: 'token'; text: string }
  | { kind: 'plain'; text: string }
  | { kind: 'risk'; text: string }
  | { kind: 'shown'; text: string };

const TOKEN = /\[[A-Z_]+\d*\]/g;

interface Run {
  from: number;
  to: number;
  kind: 'risk' | 'shown';
}

/**
 * The marked runs of a protected text as string positions, sorted and
 * apart: the high-risk byte ranges [start, end), overlapping ones joined,
 * and the shown range over them. A character is in a range when the byte
 * it starts at is.
 */
function markedRuns(
  text: string,
  ranges: ReadonlyArray<readonly [number, number]>,
  shown: readonly [number, number] | null,
): Run[] {
  const bounds = new Set<number>();
  for (const [s, e] of ranges) if (e > s) bounds.add(s).add(e);
  if (shown && shown[1] > shown[0]) bounds.add(shown[0]).add(shown[1]);
  const cursor = new ByteCursor(text);
  const at = new Map<number, number>();
  for (const b of [...bounds].sort((x, y) => x - y)) at.set(b, cursor.atOrAfter(b));

  const risky = ranges
    .filter(([s, e]) => e > s)
    .map(([s, e]) => ({ from: at.get(s)!, to: at.get(e)! }))
    .sort((a, b) => a.from - b.from);
  const joined: Array<{ from: number; to: number }> = [];
  for (const r of risky) {
    const last = joined[joined.length - 1];
    if (last && r.from < last.to) last.to = Math.max(last.to, r.to);
    else if (r.to > r.from) joined.push({ ...r });
  }
  if (!shown || shown[1] <= shown[0]) return joined.map((r) => ({ ...r, kind: 'risk' }));
  const show = { from: at.get(shown[0])!, to: at.get(shown[1])! };
  const runs: Run[] = [];
  for (const r of joined) {
    if (r.from < show.from) runs.push({ from: r.from, to: Math.min(r.to, show.from), kind: 'risk' });
    if (r.to > show.to) runs.push({ from: Math.max(r.from, show.to), to: r.to, kind: 'risk' });
  }
  if (show.to > show.from) runs.push({ ...show, kind: 'shown' });
  return runs.sort((a, b) => a.from - b.from);
}

/**
 * Splits a protected text into placeholder tokens, plain runs and marked
 * runs: one 'risk' piece per high-risk byte range [start, end), one 'shown'
 * piece for the finding the user asked to see (the element the view
 * scrolls to). Tokens are never marked: a range over a token is cut around it.
 */
export function splitProtected(
  text: string,
  ranges: ReadonlyArray<readonly [number, number]>,
  shown: readonly [number, number] | null = null,
): ProtectedPiece[] {
  const runs = markedRuns(text, ranges, shown);
  const pieces: ProtectedPiece[] = [];
  let next = 0; // the first run that may still reach the text ahead
  const gap = (from: number, to: number) => {
    while (next < runs.length && runs[next].to <= from) next += 1;
    let at = from;
    for (let i = next; i < runs.length && runs[i].from < to; i++) {
      const run = runs[i];
      const a = Math.max(at, run.from);
      const b = Math.min(to, run.to);
      if (a > at) pieces.push({ kind: 'plain', text: text.slice(at, a) });
      if (b > a) pieces.push({ kind: run.kind, text: text.slice(a, b) });
      at = Math.max(at, b);
    }
    if (to > at) pieces.push({ kind: 'plain', text: text.slice(at, to) });
  };
  let last = 0;
  for (const match of text.matchAll(TOKEN)) {
    gap(last, match.index);
    pieces.push({ kind: 'token', text: match[0] });
    last = match.index + match[0].length;
  }
  gap(last, text.length);
  return pieces;
}

/**
 * Groups pieces into blocks of about `size` characters, each ending just
 * after a line break inside a plain run (the break is cut there), so that
 * the view can leave the blocks out of sight undrawn: a 115 KB text is laid
 * out a screen at a time. Blocks ending at line breaks show exactly as the
 * text would in one piece.
 */
export function blocksAtLines<P extends { kind: string; text: string }>(
  pieces: readonly P[],
  plainKind: P['kind'],
  size = 6000,
): P[][] {
  const blocks: P[][] = [];
  let block: P[] = [];
  let length = 0;
  for (const piece of pieces) {
    const cut = piece.kind === plainKind && length + piece.text.length >= size ? piece.text.lastIndexOf('\n') : -1;
    if (cut === -1) {
      block.push(piece);
      length += piece.text.length;
      continue;
    }
    const head = piece.text.slice(0, cut + 1);
    const tail = piece.text.slice(cut + 1);
    block.push({ ...piece, text: head });
    blocks.push(block);
    block = tail === '' ? [] : [{ ...piece, text: tail }];
    length = tail.length;
  }
  if (block.length > 0) blocks.push(block);
  return blocks;
}
