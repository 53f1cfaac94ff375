import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openApp, shot, startE2eServer, type Server } from './harness';

// A scan loaded through the real dispatcher: the back end reads it by OCR
// and the workspace says which pages were read so.

const CF = 'RSSMRA85T10A562S';
const LETTER = ['Spett.le Studio Legale Bianchi', `Il sottoscritto Mario Rossi, codice fiscale ${CF},`, 'chiede il rimborso.'];

let server: Server;
let browser: Browser;

/** The letter drawn by the browser on a white canvas, as PNG bytes: a scan made here. */
async function scannedPng(page: Page, lines: string[]): Promise<Buffer> {
  const dataUrl = await page.evaluate(
    (lines) => {
      const canvas = document.createElement('canvas');
      canvas.width = 1400;
      canvas.height = 80 + lines.length * 60;
      const g = canvas.getContext('2d')!;
      g.fillStyle = '#ffffff';
      g.fillRect(0, 0, canvas.width, canvas.height);
      g.fillStyle = '#111111';
      g.font = '36px sans-serif';
      lines.forEach((line, i) => g.fillText(line, 40, 70 + i * 60));
      return canvas.toDataURL('image/png');
    },
    lines,
  );
  return Buffer.from(dataUrl.split(',')[1], 'base64');
}

beforeAll(async () => {
  // One OCR thread: OpenMP's spinning threads crawl on a busy machine.
  server = await startE2eServer({ OMP_THREAD_LIMIT: '1' });
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

describe('scanned documents', () => {
  test('an image is read by OCR: its text, the page line, and its codice fiscale found', async () => {
    const { page, context, consoleLines } = await openApp(browser, server);
    writeFileSync(join(server.root, 'files', 'lettera.png'), await scannedPng(page, LETTER));
    await server.dialog([join(server.root, 'files', 'lettera.png')]);
    await page.getByTestId('upload-area').click();
    await expect.poll(() => page.getByTestId('upload-area').textContent(), { timeout: 30_000 }).toContain('lettera.png — 1 pagina');
    const notice = page.getByTestId('ocr-pages');
    expect(await notice.textContent()).toMatch(/^Pagine lette con OCR: 1 \(confidenza media \d+ %\)$/);
    expect(await page.getByRole('textbox', { name: 'Testo originale' }).inputValue()).toContain(CF);

    await page.getByRole('button', { name: 'Rileva dati sensibili' }).click();
    await page.getByTestId('highlighted-text').waitFor();
    expect(await page.locator('mark[data-category="CodiceFiscale"]').textContent()).toBe(CF);
    await shot(page, 'ocr-01-image-read');
    expect(consoleLines.filter((l) => l.startsWith('pageerror'))).toEqual([]);
    await context.close();
  });

  test('a file that only claims to be an image gets the Italian refusal', async () => {
    const { page, context } = await openApp(browser, server);
    writeFileSync(join(server.root, 'files', 'finta.jpg'), 'non sono una foto');
    await server.dialog([join(server.root, 'files', 'finta.jpg')]);
    await page.getByTestId('upload-area').click();
    await expect
      .poll(() => page.getByTestId('error-box').textContent())
      .toBe('Impossibile estrarre il testo dal documento: immagine non leggibile o danneggiata');
    expect(await page.getByTestId('ocr-pages').count()).toBe(0);
    await context.close();
  });
});
