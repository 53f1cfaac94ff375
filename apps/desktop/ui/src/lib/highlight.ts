import type { DetectedEntity } from '../types';
import { offsetValue, Utf8Index } from './utf8';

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
  const index = new Utf8Index(text);
  const sortKey = (e: DetectedEntity) => offsetValue(e.start) ?? Number.POSITIVE_INFINITY;
  const sorted = entities
    .map((entity, order) => ({ entity, order }))
    .sort((a, b) => sortKey(a.entity) - sortKey(b.entity) || a.order - b.order)
    .map((x) => x.entity);

  const segments: Segment[] = [];
  let leftOut = 0;
  let cursorByte = 0;
  let cursor = 0;
  for (const entity of sorted) {
    const startByte = offsetValue(entity.start);
    const endByte = offsetValue(entity.end);
    const start = startByte === null ? null : index.position(startByte);
    const end = endByte === null ? null : index.position(endByte);
    if (start === null || end === null || startByte! > endByte! || startByte! < cursorByte) {
      leftOut += 1;
      continue;
    }
    if (start > cursor) segments.push({ kind: 'text', text: text.slice(cursor, start) });
    segments.push({ kind: 'mark', text: entity.original_value, entity });
    cursor = end;
    cursorByte = endByte!;
  }
  if (cursor < text.length) segments.push({ kind: 'text', text: text.slice(cursor) });
  return { segments, leftOut };
}

export type ProtectedPiece =
  | { kind: 'token'; text: string }
  | { kind: 'plain'; text: string }
  | { kind: 'risk'; text: string }
  | { kind: 'shown'; text: string };

const TOKEN = /\[[A-Z_]+\d*\]/g;

/**
 * Splits a protected text into placeholder tokens and plain characters;
 * every character whose UTF-8 byte position lies in one of the ranges
 * [start, end) is its own 'risk' piece. The characters of `shown` (the
 * finding the user asked to see) form one 'shown' run, so the view has one
 * element to scroll to. Tokens are never marked.
 */
export function splitProtected(
  text: string,
  ranges: ReadonlyArray<readonly [number, number]>,
  shown: readonly [number, number] | null = null,
): ProtectedPiece[] {
  const pieces: ProtectedPiece[] = [];
  const encoder = new TextEncoder();
  let byte = 0;
  let plain = '';
  let marked = '';
  const flushPlain = () => {
    if (plain) pieces.push({ kind: 'plain', text: plain });
    plain = '';
    if (marked) pieces.push({ kind: 'shown', text: marked });
    marked = '';
  };
  const inRange = (p: number) => ranges.some(([s, e]) => p >= s && p < e);
  const inShown = (p: number) => shown !== null && p >= shown[0] && p < shown[1];
  const addRun = (run: string) => {
    for (const ch of run) {
      if (inShown(byte)) {
        if (plain) pieces.push({ kind: 'plain', text: plain });
        plain = '';
        marked += ch;
      } else if (inRange(byte)) {
        flushPlain();
        pieces.push({ kind: 'risk', text: ch });
      } else {
        if (marked) flushPlain();
        plain += ch;
      }
      byte += encoder.encode(ch).length;
    }
  };
  let last = 0;
  for (const match of text.matchAll(TOKEN)) {
    addRun(text.slice(last, match.index));
    flushPlain();
    pieces.push({ kind: 'token', text: match[0] });
    byte += match[0].length; // tokens are ASCII
    last = match.index! + match[0].length;
  }
  addRun(text.slice(last));
  flushPlain();
  return pieces;
}
