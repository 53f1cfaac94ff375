import { describe, expect, test } from 'vitest';
import { it as itTable } from '../i18n/it';
import { en } from '../i18n/en';
import type { PageReading } from '../types';
import { ocrPageLines } from './ocr-pages';

const text = (page: number): PageReading => ({ page, method: 'testo', confidence: 0, low_confidence: false });
const ocr = (page: number, confidence: number, low = confidence < 70): PageReading => ({
  page,
  method: 'OCR',
  confidence,
  low_confidence: low,
});

describe('pages read by OCR', () => {
  test.each<[string, PageReading[] | undefined, string[]]>([
    ['a text document says nothing', [text(1), text(2)], []],
    ['a TXT file has no pages read', undefined, []],
    ['the mean counts OCR pages only', [text(1), text(2), ocr(3, 94), text(4), ocr(5, 88)],
      ['Pagine lette con OCR: 3, 5 (confidenza media 91 %)']],
    ['the mean is rounded', [ocr(1, 90), ocr(2, 91)], ['Pagine lette con OCR: 1, 2 (confidenza media 91 %)']],
    ['one low page is named', [ocr(1, 95), ocr(2, 41)],
      ['Pagine lette con OCR: 1, 2 (confidenza media 68 %)', 'Confidenza bassa, controlla a vista la pagina 2']],
    ['several low pages are named', [ocr(2, 50), text(3), ocr(4, 60)],
      ['Pagine lette con OCR: 2, 4 (confidenza media 55 %)', 'Confidenza bassa, controlla a vista le pagine 2, 4']],
    // The back end decides what is low, not a threshold of the front end's.
    ['the flag decides', [ocr(1, 75, true)],
      ['Pagine lette con OCR: 1 (confidenza media 75 %)', 'Confidenza bassa, controlla a vista la pagina 1']],
  ])('%s', (_name, pages, expected) => {
    expect(ocrPageLines(pages, itTable)).toEqual(expected);
  });

  test('English texts', () => {
    expect(ocrPageLines([ocr(3, 58)], en)).toEqual(['Pages read by OCR: 3 (mean confidence 58 %)', 'Low confidence, check page 3']);
  });
});
