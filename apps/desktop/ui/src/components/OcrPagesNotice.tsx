import { ocrPageLines } from '../lib/ocr-pages';
import { useTexts } from '../state/settings';
import type { PageReading } from '../types';
import './ocr-pages.css';

/** Under the upload area: which pages OCR read, and which to check by eye. */
export function OcrPagesNotice({ pages }: { pages: readonly PageReading[] | undefined }) {
  const t = useTexts();
  const [read, low] = ocrPageLines(pages, t);
  if (!read) return null;
  return (
    <div className="ocr-pages" role="status" data-testid="ocr-pages">
      <div>{read}</div>
      {low && <div className="ocr-pages-low">{low}</div>}
    </div>
  );
}
