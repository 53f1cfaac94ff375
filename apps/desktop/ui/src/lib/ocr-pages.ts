import type { PageReading } from '../types';
import type { Texts } from '../i18n';

/**
 * The lines that say which pages OCR read and which of them to check by
 * eye; none when every page had its own text.
 */
export function ocrPageLines(pages: readonly PageReading[] | undefined, t: Texts): string[] {
  const ocr = (pages ?? []).filter((p) => p.method === 'OCR');
  if (ocr.length === 0) return [];
  const mean = Math.round(ocr.reduce((sum, p) => sum + p.confidence, 0) / ocr.length);
  const lines = [`${t.ocr.pagesRead}${ocr.map((p) => p.page).join(', ')} (${t.ocr.meanConfidence} ${mean} %)`];
  const low = ocr.filter((p) => p.low_confidence).map((p) => p.page);
  if (low.length > 0) lines.push(`${low.length === 1 ? t.ocr.lowOne : t.ocr.lowMany}${low.join(', ')}`);
  return lines;
}
