import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openApp, shot, startE2eServer, startServer, type Server } from './harness';
import { bodyRows, closeDetails, gate, openDetails, protect, recordCalls } from './steps';

// What the final check leaves readable, shown where it is and protected in
// one step: a key, an IP address and a name the user ignored in the review.

const KEY = 'sk-Zx81kLmQ2pRt7vBn4cWy9sHd';
const IP = '10.20.30.40';
const TEXT = [
  'Gentile Mario Rossi,',
  `per il collaudo usa api_key: ${KEY} sul server ${IP} entro venerdì.`,
  'Per domande scrivi a mario.rossi@example.it.',
].join('\n');

let browser: Browser;

beforeAll(async () => {
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
});

const escaped = (value: string) => new RegExp(value.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));

/** Ignores, in the review, the findings that hold each value: the check will find them again. */
async function ignore(page: Page, values: string[]) {
  const drawer = await openDetails(page);
  for (const value of values) {
    for (const row of await drawer.getByRole('row', { name: escaped(value) }).all()) {
      await row.getByRole('button', { name: 'Ignora' }).click();
    }
  }
  await closeDetails(page);
}

async function typeAndDetect(page: Page, text: string) {
  await page.getByRole('textbox', { name: 'Testo originale' }).fill(text);
  const answer = page.waitForResponse((r) => r.url().endsWith('/ipc/detect_entities'));
  await page.getByRole('button', { name: 'Rileva dati sensibili' }).click();
  await answer;
  await page.getByTestId('highlighted-text').waitFor();
}

describe('residual findings with name recognition', () => {
  let server: Server;
  beforeAll(async () => {
    server = await startE2eServer();
  });
  afterAll(async () => {
    await server?.stop();
  });

  test('a blocked check is listed, shown and protected through the list to "sicuro"', async () => {
    const { context, page, consoleLines } = await openApp(browser, server);
    await typeAndDetect(page, TEXT);

    await ignore(page, ['Mario Rossi', KEY, IP]);
    await protect(page);

    const list = page.getByRole('region', { name: 'Dati ancora in chiaro nel testo protetto' });
    await list.waitFor();
    const items = list.getByRole('listitem');
    await expect.poll(() => items.count()).toBe(3);
    const key = list.getByRole('listitem', { name: /^Chiave API o token: / });
    const ip = list.getByRole('listitem', { name: /^Indirizzo IP: / });
    const name = list.getByRole('listitem', { name: /^Nome e cognome: / });
    expect(await key.textContent()).toContain('Alto');
    expect(await ip.textContent()).toContain('Medio');
    expect(await name.textContent()).toContain('Alto');
    // Values partly masked, in the line where they stand.
    expect(await name.textContent()).toContain('Gentile Ma••• •••si,');
    expect(await ip.textContent()).not.toContain(IP);
    expect(await key.textContent()).not.toContain(KEY);
    // Kinds that are not categories propose one.
    expect(await key.getByRole('combobox', { name: 'Categoria con cui proteggerlo' }).inputValue()).toBe('ApiKey');
    expect(await ip.getByRole('combobox', { name: 'Categoria con cui proteggerlo' }).inputValue()).toBe('IndirizzoIp');
    expect(await name.getByRole('combobox').count()).toBe(0);

    // The status words agree with the check.
    await expect.poll(() => page.getByRole('banner').getByRole('status').textContent()).toContain('Protezione bloccata');
    expect(await gate(page)).toEqual({ copy: false, export: false });

    // The review drawer points to the list.
    const blockedDrawer = await openDetails(page);
    await blockedDrawer.getByText('Ogni elemento è elencato sotto il testo protetto, con «Mostra» e «Proteggi».').waitFor();
    await closeDetails(page);

    // "Mostra" marks the address in the protected text.
    await ip.getByRole('button', { name: 'Mostra' }).click();
    const shown = page.getByTestId('protected-text').locator('mark.shown-mark');
    await expect.poll(() => shown.textContent()).toBe(IP);
    await shot(page, 'residuals-it-dark');

    await page.getByTestId('language-selector').click();
    await page.getByRole('menuitem', { name: 'English (EN)' }).click();
    await page.getByRole('region', { name: 'Data still readable in the protected text' }).waitFor();
    await shot(page, 'residuals-en-dark');
    await page.getByRole('button', { name: 'Tema chiaro' }).or(page.getByRole('button', { name: 'Light theme' })).click();
    await shot(page, 'residuals-en-light');
    await page.getByTestId('language-selector').click();
    await page.getByRole('menuitem', { name: 'Italiano (IT)' }).click();
    await list.waitFor();
    await shot(page, 'residuals-it-light');

    // One click protects all three and checks again.
    const checked = page.waitForResponse((r) => r.url().endsWith('/ipc/scan_leak'));
    await list.getByRole('button', { name: 'Proteggi tutti' }).click();
    await checked;
    await list.waitFor({ state: 'detached' });
    await expect.poll(() => page.getByTestId('scan-bar').textContent()).toContain('Scansione completata');
    await expect.poll(() => page.getByRole('banner').getByRole('status').textContent()).toContain('Sistema protetto');
    await expect.poll(() => gate(page)).toEqual({ copy: true, export: true });
    const protectedText = (await page.getByTestId('protected-text').textContent()) ?? '';
    for (const value of [KEY, IP, 'Mario Rossi']) expect(protectedText).not.toContain(value);
    expect(protectedText).toMatch(/\[API_KEY_\d+\]/);
    await shot(page, 'residuals-protected');

    // The new entities are in the review, as manual ones.
    const review = await openDetails(page);
    await review.getByRole('button', { name: 'Personalizzate' }).click();
    await expect.poll(() => bodyRows(review).count()).toBe(3);
    await review.getByRole('button', { name: 'Tutte' }).click();
    await closeDetails(page);
    expect(consoleLines.filter((l) => l.startsWith('pageerror'))).toEqual([]);
    await context.close();
  });

  test('"Proteggi" protects one finding and leaves the others listed', async () => {
    const { context, page } = await openApp(browser, server);
    await typeAndDetect(page, TEXT);
    await ignore(page, [KEY, IP]);
    await protect(page);
    const list = page.getByRole('region', { name: 'Dati ancora in chiaro nel testo protetto' });
    const ip = list.getByRole('listitem', { name: /^Indirizzo IP: / });
    await ip.waitFor();
    const checked = page.waitForResponse((r) => r.url().endsWith('/ipc/scan_leak'));
    await list.getByRole('listitem', { name: /^Chiave API o token: / }).getByRole('button', { name: 'Proteggi' }).click();
    await checked;
    // Only the address is left: medium risk, copy allowed, the list still shows it.
    await expect.poll(() => list.getByRole('listitem').count()).toBe(1);
    await ip.waitFor();
    await expect.poll(() => page.getByRole('banner').getByRole('status').textContent()).toContain('Protezione da verificare');
    await expect.poll(() => gate(page)).toEqual({ copy: true, export: true });
    await context.close();
  });
});

describe('a thread of replies', () => {
  let server: Server;
  beforeAll(async () => {
    server = await startE2eServer();
  });
  afterAll(async () => {
    await server?.stop();
  });

  test('a name quoted in every reply is protected at all its places in one round', async () => {
    const { context, page } = await openApp(browser, server);
    const reply = (n: number) =>
      [`> Il ${n} marzo Mario Rossi ha scritto:`, `> Confermo per Acme Servizi, server 10.0.${n}.1.`, `Risposta ${n} a mario.rossi@example.it`].join('\n');
    await typeAndDetect(page, Array.from({ length: 6 }, (_, i) => reply(i + 1)).join('\n\n'));
    const drawer = await openDetails(page);
    for (const row of await drawer.getByRole('row', { name: /Mario Rossi/ }).all()) {
      await row.getByRole('button', { name: 'Ignora' }).click();
    }
    await closeDetails(page);
    await protect(page);
    const list = page.getByRole('region', { name: 'Dati ancora in chiaro nel testo protetto' });
    await list.getByRole('button', { name: 'Proteggi tutti' }).waitFor();
    const checked = page.waitForResponse((r) => r.url().endsWith('/ipc/scan_leak'));
    await list.getByRole('button', { name: 'Proteggi tutti' }).click();
    await checked;
    await list.waitFor({ state: 'detached' });
    await expect.poll(() => page.getByRole('banner').getByRole('status').textContent()).toContain('Sistema protetto');
    const protectedText = (await page.getByTestId('protected-text').textContent()) ?? '';
    expect(protectedText).not.toContain('Mario Rossi');
    expect(protectedText).not.toMatch(/10\.0\.\d\.1/);
    await context.close();
  });

  test('two quick presses of "Proteggi testo" end with one check, of the last text', async () => {
    const { context, page } = await openApp(browser, server);
    const { named } = recordCalls(page);
    await typeAndDetect(page, 'Scrivi a mario.rossi@example.it per il preventivo.');
    const button = page.getByRole('button', { name: 'Proteggi testo' });
    // The first answer is held back until the second press has happened.
    let release = () => {};
    const pressed = new Promise<void>((r) => (release = r));
    let held = false;
    await page.route('**/ipc/protect_text', async (route) => {
      if (held) return route.continue();
      held = true;
      const response = await route.fetch();
      await pressed;
      await route.fulfill({ response });
    });
    const checked = page.waitForResponse((r) => r.url().endsWith('/ipc/scan_leak'));
    await button.click();
    await expect.poll(() => held).toBe(true);
    await button.click();
    release();
    await checked;
    await expect.poll(() => named('protect_text').length).toBe(2);
    await expect.poll(() => page.getByTestId('scan-bar').textContent()).toContain('Scansione completata');
    // The first answer was overtaken before its check was asked.
    expect(named('scan_leak')).toHaveLength(1);
    await context.close();
  });
});

describe('residual findings without name recognition', () => {
  let server: Server;
  beforeAll(async () => {
    // A name-recognition script that is not there: whatever the build tree
    // holds, names cannot be looked for.
    server = await startServer({
      env: { ZANDRELO_NER_PYTHON: process.execPath, ZANDRELO_NER_SCRIPT: '/nonexistent/zandrelo-ner-assente.mjs' },
    });
  });
  afterAll(async () => {
    await server?.stop();
  });

  test('the incomplete check says that names were not looked for and what to do', async () => {
    const { context, page } = await openApp(browser, server);
    await typeAndDetect(page, 'Scrivi a mario.rossi@example.it per il preventivo.');
    await protect(page);
    const list = page.getByRole('region', { name: 'Dati ancora in chiaro nel testo protetto' });
    const alert = list.getByRole('alert');
    await expect.poll(() => alert.textContent()).toContain('Controllo incompleto: il riconoscimento dei nomi non è stato eseguito');
    expect(await alert.textContent()).toContain('Cosa puoi fare:');
    // Nothing to protect in one click, and nothing green.
    expect(await list.getByRole('button', { name: 'Proteggi tutti' }).count()).toBe(0);
    await expect.poll(() => page.getByRole('banner').getByRole('status').textContent()).toContain('Protezione bloccata');
    expect(await page.getByRole('navigation').getByRole('status').textContent()).toContain('Funzioni limitate');
    expect(await page.getByRole('banner').getByRole('status').getAttribute('title')).toContain('Riconoscimento dei nomi:');
    await shot(page, 'residuals-incomplete');
    await context.close();
  });
});
