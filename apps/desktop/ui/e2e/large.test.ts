import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page, Response } from 'playwright-core';
import { makePdf } from './fixtures';
import { launchBrowser, openApp, shot, startE2eServer, type Server } from './harness';
import { bodyRows, closeDetails, loadFile, openDetails } from './steps';

// Large documents drawn in one pass: an e-mail thread of about 115 KB with
// some 2,300 entities, protected and checked, and the detection of a
// 50-page PDF. The times are printed for a person to read, never asserted.

/** One message of the thread: seven entities (two names, two e-mails, a file number, a place, a firm). */
function message(n: number): string {
  const id = String(n).padStart(6, '0');
  return [
    `Da: Mario Rossi <m.rossi.${n}@esempio.it>`,
    `A: Giulia Bianchi <g.bianchi.${n}@esempio.it>`,
    `Oggetto: pratica PR-${id}, n. ${n}`,
    '',
    `Buongiorno, come concordato a Milano con Acme Servizi, vi invio la documentazione della pratica`,
    'aggiornata con le osservazioni emerse durante la riunione; restiamo in attesa di un vostro riscontro.',
    'Cordiali saluti.',
    '',
    '',
  ].join('\n');
}

function emailThread(): string {
  let text = '';
  for (let n = 1; Buffer.byteLength(text, 'utf8') < 115_000; n++) text += message(n);
  return text;
}

/** Fifty pages of a few lines each, with a file number and a place on every page. */
function pdfPages(): string[][] {
  return Array.from({ length: 50 }, (_, p) => [
    `Pagina ${p + 1} della relazione sulla pratica PR-${String(900000 + p).padStart(6, '0')}.`,
    'Il sopralluogo si e svolto a Milano alla presenza di Mario Rossi e di Giulia Bianchi.',
    'Le parti hanno preso atto delle misure indicate e della documentazione consegnata.',
    `Referente: Acme Servizi, ufficio tecnico, protocollo interno ${p + 1}.`,
  ]);
}

/** Round trip of one command as the page saw it, in ms. */
function roundTrip(response: Response): number {
  const t = response.request().timing();
  return t.responseEnd;
}

/** What the page must show: at least `min` elements matching `selector`, or one whose text holds `text`. */
type Shown = { selector: string; min: number } | { selector: string; text: string };

/**
 * Clicks a button and measures, in the page, the time until `ready` is shown
 * and until the frame after it has been drawn; then until `later` is shown.
 * (The page's security policy forbids evaluating text: conditions are data.)
 */
async function timeUntil(
  page: Page,
  button: string,
  ready: Shown,
  later: Shown = ready,
): Promise<{ dom: number; painted: number; later: number }> {
  return page.evaluate(
    async ({ button, ready, later }) => {
      const holds = (c: Shown) =>
        'min' in c
          ? document.querySelectorAll(c.selector).length >= c.min
          : (document.querySelector(c.selector)?.textContent ?? '').includes(c.text);
      const until = (c: Shown) =>
        new Promise<number>((resolve) => {
          if (holds(c)) return resolve(performance.now());
          const observer = new MutationObserver(() => {
            if (!holds(c)) return;
            observer.disconnect();
            resolve(performance.now());
          });
          observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
        });
      const target = [...document.querySelectorAll('button')].find((b) => b.textContent?.trim() === button);
      if (!target) throw new Error(`nessun pulsante ${button}`);
      const start = performance.now();
      const shown = until(ready);
      target.click();
      const dom = await shown;
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      const painted = performance.now();
      const end = await until(later);
      return { dom: dom - start, painted: painted - start, later: end - start };
    },
    { button, ready, later },
  );
}

const ms = (n: number) => `${Math.round(n)} ms`;

let browser: Browser;
let server: Server;

beforeAll(async () => {
  browser = await launchBrowser();
  server = await startE2eServer();
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

describe('large documents', () => {
  test('the 115 KB e-mail thread with its entities: detection drawn, protection and check shown', async () => {
    const text = emailThread();
    writeFileSync(join(server.root, 'files', 'thread.txt'), text);
    const { page, context, consoleLines } = await openApp(browser, server);
    await loadFile(page, server, 'thread.txt');

    const detected = page.waitForResponse((r) => r.url().endsWith('/ipc/detect_entities'));
    const drawn = await timeUntil(
      page,
      'Rileva dati sensibili',
      { selector: '[data-testid=highlighted-text] mark', min: 2300 },
    );
    const detection = await detected;
    const entities = ((await detection.json()) as { body: { entities: unknown[] } }).body.entities.length;
    const marks = await page.getByTestId('highlighted-text').locator('mark').count();
    expect(marks).toBe(entities);
    expect(entities).toBeGreaterThanOrEqual(2300);

    const protectedAnswer = page.waitForResponse((r) => r.url().endsWith('/ipc/protect_text'));
    const checkAnswer = page.waitForResponse((r) => r.url().endsWith('/ipc/scan_leak'));
    const shown = await timeUntil(
      page,
      'Proteggi testo',
      { selector: '[data-testid=protected-text] .token-chip', min: 2300 },
      { selector: '[data-testid=scan-bar]', text: 'Scansione completata' },
    );
    const protectTrip = roundTrip(await protectedAnswer);
    await checkAnswer;
    await expect.poll(() => page.getByTestId('scan-bar').textContent()).toContain('Scansione completata');
    const chips = await page.getByTestId('protected-text').locator('.token-chip').count();
    expect(chips).toBe(entities);
    expect(await page.getByRole('button', { name: 'Copia testo protetto' }).isEnabled()).toBe(true);

    console.log(
      [
        `thread: ${Buffer.byteLength(text, 'utf8')} bytes, ${entities} entities`,
        `  detection to marks drawn: ${ms(drawn.dom)} (painted ${ms(drawn.painted)}), detect_entities round trip ${ms(roundTrip(detection))}`,
        `  protection to placeholders shown: ${ms(shown.dom)} (painted ${ms(shown.painted)}), protect_text round trip ${ms(protectTrip)}`,
        `  page's own share of the protection: ${ms(shown.dom - protectTrip)}; final check's answer shown at ${ms(shown.later)}`,
      ].join('\n'),
    );
    await shot(page, 'large-01-thread');
    // Where one block of the drawing ends and the next begins, the text reads on as one.
    await page.getByTestId('protected-text').locator('.text-block').nth(1).evaluate((b) => b.scrollIntoView({ block: 'center' }));
    await page.getByTestId('highlighted-text').locator('.text-block').nth(1).evaluate((b) => b.scrollIntoView({ block: 'center' }));
    await shot(page, 'large-01-thread-block-seam');
    expect(consoleLines.filter((l) => l.startsWith('pageerror'))).toEqual([]);
    await context.close();
  });

  test('the detection of a 50-page PDF drawn', async () => {
    writeFileSync(join(server.root, 'files', 'relazione.pdf'), makePdf(pdfPages()));
    const { page, context } = await openApp(browser, server);
    await loadFile(page, server, 'relazione.pdf');
    expect(await page.getByTestId('upload-area').textContent()).toContain('50 pagine');
    const detected = page.waitForResponse((r) => r.url().endsWith('/ipc/detect_entities'));
    const drawn = await timeUntil(
      page,
      'Rileva dati sensibili',
      { selector: '[data-testid=highlighted-text] mark', min: 250 },
    );
    const detection = await detected;
    const entities = ((await detection.json()) as { body: { entities: unknown[] } }).body.entities.length;
    expect(await page.getByTestId('highlighted-text').locator('mark').count()).toBe(entities);
    console.log(
      `50-page PDF: ${entities} entities, detection to marks drawn ${ms(drawn.dom)} (painted ${ms(drawn.painted)}), ` +
        `detect_entities round trip ${ms(roundTrip(detection))}, page's share ${ms(drawn.dom - roundTrip(detection))}`,
    );
    await context.close();
  });

  test('both panels with their marks, light and dark, Italian and English', async () => {
    // Two messages of the thread and a line the final check will still find (a key and an address).
    const text = `${message(1)}${message(2)}Per il collaudo usa api_key: sk-Zx81kLmQ2pRt7vBn4cWy9sHd sul server 10.20.30.40 entro venerdì.`;
    const { page, context } = await openApp(browser, server, { colorScheme: 'dark' });
    await page.getByRole('textbox', { name: 'Testo originale' }).fill(text);
    await page.getByRole('button', { name: 'Rileva dati sensibili' }).click();
    await page.getByTestId('highlighted-text').waitFor();
    // Left readable on purpose, so that the check finds them again.
    const drawer = await openDetails(page);
    for (const value of ['sk-Zx81kLmQ2pRt7vBn4cWy9sHd', '10.20.30.40']) {
      for (const row of await bodyRows(drawer).filter({ hasText: value }).all()) {
        await row.getByRole('button', { name: 'Ignora' }).click();
      }
    }
    await closeDetails(page);
    await page.getByRole('button', { name: 'Proteggi testo' }).click();
    await expect.poll(() => page.getByTestId('scan-bar').textContent()).toContain('Protezione bloccata');
    const risky = await page.getByTestId('protected-text').locator('.risk-mark').allTextContents();
    // The high-risk finding is one mark holding its whole value, not one per letter.
    expect(risky).toEqual(['sk-Zx81kLmQ2pRt7vBn4cWy9sHd']);
    await page.getByTestId('protected-text').locator('.risk-mark').scrollIntoViewIfNeeded();
    await shot(page, 'large-02-marks-dark-it');
    await page.getByRole('button', { name: 'Tema chiaro' }).click();
    await shot(page, 'large-03-marks-light-it');
    await page.getByTestId('language-selector').click();
    await page.getByRole('menuitem', { name: 'English (EN)' }).click();
    await page.getByRole('heading', { name: 'Protected text', exact: true }).waitFor();
    await shot(page, 'large-04-marks-light-en');
    await page.getByRole('button', { name: 'Dark theme' }).click();
    await shot(page, 'large-05-marks-dark-en');
    await context.close();
  });
});
