import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { parse } from 'lossless-json';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { makeDocx, makePdf } from './fixtures';
import { launchBrowser, openApp, shot, startE2eServer, type Server } from './harness';
import { bodyRows, recordCalls } from './steps';

// The whole road of the workspace through the real dispatcher: load, detect,
// review, protect, check, copy, export; settings that survive a reload.

const CF = 'RSSMRA85T10A562S';
const TEXT_LINES = [
  `Perché il signor Mario Rossi, codice fiscale ${CF}, abita a Milano.`,
  'Scrivere a mario.rossi@example.it per la pratica PR-123456, interno INT-1234.',
  '<img src=x onerror="document.title=\'iniettato\'"><b>non grassetto</b>',
];

let server: Server;
let browser: Browser;

beforeAll(async () => {
  server = await startE2eServer();
  browser = await launchBrowser();
  writeFileSync(join(server.root, 'files', 'lettera.txt'), TEXT_LINES.join('\r\n') + '\r\nfine\rriga');
  writeFileSync(join(server.root, 'files', 'contratto.v2.docx'), makeDocx(TEXT_LINES));
  writeFileSync(join(server.root, 'files', 'scansione.pdf'), makePdf([TEXT_LINES.slice(0, 2), ['Seconda pagina']]));
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

async function load(page: Page, name: string) {
  await server.dialog([join(server.root, 'files', name)]);
  await page.getByTestId('upload-area').click();
  await expect.poll(() => page.getByTestId('upload-area').textContent()).toContain(name);
}

async function detect(page: Page) {
  const answer = page.waitForResponse((r) => r.url().endsWith('/ipc/detect_entities'));
  await page.getByRole('button', { name: 'Rileva dati sensibili' }).click();
  const response = await answer;
  await page.getByTestId('highlighted-text').waitFor();
  return response;
}

async function openDetails(page: Page) {
  await page.getByRole('button', { name: 'Vedi elementi scansionati' }).click();
  const drawer = page.getByRole('dialog', { name: 'Elementi scansionati' });
  if (await drawer.getByRole('button', { name: 'Mostra dettagli' }).isVisible())
    await drawer.getByRole('button', { name: 'Mostra dettagli' }).click();
  return drawer;
}

async function closeDrawer(page: Page) {
  await page.getByTestId('drawer-backdrop').click({ position: { x: 10, y: 10 } });
}

/** Confirms the critical entities of low confidence awaiting a decision, so protection may run. */
async function confirmCritical(page: Page) {
  if (!(await page.getByTestId('critical-warning').isVisible())) return;
  const drawer = await openDetails(page);
  await drawer.getByRole('button', { name: 'Da rivedere' }).click();
  await drawer.getByRole('combobox').last().selectOption({ label: 'Bassa' });
  for (const row of await bodyRows(drawer).all()) {
    await row.getByRole('button', { name: 'Conferma' }).click();
  }
  await drawer.getByRole('button', { name: 'Tutte' }).click();
  await drawer.getByRole('combobox').last().selectOption({ label: 'Tutte' });
  await closeDrawer(page);
  await page.getByTestId('critical-warning').waitFor({ state: 'detached' });
}

async function protect(page: Page) {
  await page.getByRole('button', { name: 'Proteggi testo' }).click();
  await page.getByTestId('protected-text').waitFor();
  await expect.poll(() => page.getByTestId('scan-bar').textContent()).not.toContain('Nessuna scansione');
}

describe('workspace', () => {
  test('first start: Italian, automatic theme, nothing to do yet', async () => {
    const { page, context } = await openApp(browser, server);
    expect(await page.evaluate(() => document.documentElement.lang)).toBe('it');
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('dark');
    await expect.poll(() => page.getByTestId('scan-bar').textContent()).toContain('Nessuna scansione eseguita');
    expect(await page.getByRole('button', { name: 'Rileva dati sensibili' }).isDisabled()).toBe(true);
    expect(await page.getByRole('button', { name: 'Proteggi testo' }).isDisabled()).toBe(true);
    expect(await page.getByRole('button', { name: 'Copia testo protetto' }).isDisabled()).toBe(true);
    expect(await page.getByRole('button', { name: 'Vedi elementi scansionati' }).isDisabled()).toBe(true);
    await shot(page, '01-first-start');
    await context.close();
  });

  test('a TXT file: line breaks become LF, entities are marked at their own characters, text stays text', async () => {
    const { page, context, consoleLines } = await openApp(browser, server);
    await load(page, 'lettera.txt');
    const value = await page.getByRole('textbox', { name: 'Testo originale' }).inputValue();
    expect(value).not.toContain('\r');
    expect(value).toBe(TEXT_LINES.join('\n') + '\nfine\nriga');

    const response = await detect(page);
    // The fingerprint travels with all its digits and is sent back the same.
    const body = parse(await response.text()) as { body: { coverage: { impronta_testo: unknown } } };
    const fingerprint = String(body.body.coverage.impronta_testo);
    const sent = page.waitForRequest((r) => r.url().endsWith('/ipc/check_scan_freshness'));
    const box = page.getByRole('textbox', { name: 'Testo originale' });
    await box.press('End');
    await box.pressSequentially('x');
    expect((await sent).postData()).toContain(`"impronta_testo":${fingerprint}`);
    await page.getByTestId('stale-banner').waitFor();
    await box.press('Backspace');
    await page.getByTestId('stale-banner').waitFor({ state: 'detached' });

    const cf = page.locator('mark[data-category="CodiceFiscale"]');
    expect(await cf.textContent()).toBe(CF);
    const highlighted = await page.getByTestId('highlighted-text').textContent();
    expect(highlighted).toContain(`Perché il signor `);
    expect(highlighted).toContain(`codice fiscale ${CF}, abita`);
    // Markup in the document is shown as characters, never run.
    expect(highlighted).toContain('<img src=x onerror=');
    expect(await page.locator('.highlighted-text img, .highlighted-text b').count()).toBe(0);
    expect(await page.title()).not.toBe('iniettato');
    await expect.poll(() => page.getByTestId('ner-chip').textContent()).toBe('NER baseline attivo');
    expect(await page.locator('mark[data-category="NomeCompleto"]').first().textContent()).toBe('Mario Rossi');
    await expect.poll(() => page.getByTestId('coverage-banner').textContent()).toContain('Analizzato con: pratiche');
    await shot(page, '02-txt-detected');
    expect(consoleLines.filter((l) => l.startsWith('pageerror'))).toEqual([]);
    await context.close();
  });

  test.each([
    ['contratto.v2.docx', 'contratto.v2.docx — '],
    ['scansione.pdf', 'scansione.pdf — 2 pagine'],
  ])('loading %s', async (name, hint) => {
    const { page, context } = await openApp(browser, server);
    await load(page, name);
    expect(await page.getByTestId('upload-area').textContent()).toContain(hint);
    const value = await page.getByRole('textbox', { name: 'Testo originale' }).inputValue();
    expect(value).toContain(CF);
    expect(value).not.toContain('\r');
    await detect(page);
    expect(await page.locator('mark[data-category="CodiceFiscale"]').textContent()).toBe(CF);
    await shot(page, `03-loaded-${name}`);
    await context.close();
  });

  // The upload area asks the window for the dropped path; here none is scripted.
  test('a file dropped on the window never navigates; without its path nothing loads', async () => {
    const { page, context } = await openApp(browser, server);
    const before = page.url();
    for (const selector of ['[data-testid=upload-area]', 'textarea', '.sidebar']) {
      const transfer = await page.evaluateHandle(() => {
        const dt = new DataTransfer();
        dt.items.add(new File(['Mario Rossi'], 'trascinato.txt', { type: 'text/plain' }));
        return dt;
      });
      await page.dispatchEvent(selector, 'dragover', { dataTransfer: transfer });
      const prevented = await page.evaluate((sel) => {
        const dt = new DataTransfer();
        dt.items.add(new File(['x'], 'trascinato.txt', { type: 'text/plain' }));
        const event = new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true });
        document.querySelector(sel)!.dispatchEvent(event);
        return event.defaultPrevented;
      }, selector);
      expect(prevented).toBe(true);
    }
    expect(page.url()).toBe(before);
    expect(await page.getByTestId('upload-area').textContent()).toContain('TXT, DOCX, PDF o immagine (PNG, JPG, TIFF): le scansioni sono lette con OCR');
    await context.close();
  });

  test('protection waits while a freshness answer for the current text is pending', async () => {
    const { page, context } = await openApp(browser, server);
    await load(page, 'lettera.txt');
    await detect(page);
    await confirmCritical(page);
    const protectButton = page.getByRole('button', { name: 'Proteggi testo' });
    expect(await protectButton.isEnabled()).toBe(true);
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    let asked = 0;
    await page.route('**/ipc/check_scan_freshness', async (route) => {
      asked += 1;
      await held;
      await route.continue();
    });
    // A change and its undoing: the text equals the scanned one again, but
    // the answers saying so have not arrived yet.
    const box = page.getByRole('textbox', { name: 'Testo originale' });
    await box.press('End');
    await box.pressSequentially('x');
    await box.press('Backspace');
    // Calls go one at a time: the second waits behind the held first one.
    await expect.poll(() => asked).toBe(1);
    expect(await protectButton.isDisabled()).toBe(true);
    release();
    await expect.poll(() => asked).toBe(2);
    await expect.poll(() => protectButton.isEnabled()).toBe(true);
    expect(await page.getByTestId('stale-banner').count()).toBe(0);
    await page.unroute('**/ipc/check_scan_freshness');
    await context.close();
  });

  test('a critical item of low confidence holds protection back until it is decided', async () => {
    const { page, context } = await openApp(browser, server);
    await load(page, 'lettera.txt');
    await detect(page);
    await page.getByTestId('critical-warning').waitFor();
    expect(await page.getByRole('button', { name: 'Proteggi testo' }).isDisabled()).toBe(true);
    const drawer = await openDetails(page);
    await drawer.getByRole('combobox').last().selectOption({ label: 'Bassa' });
    const rows = bodyRows(drawer);
    expect(await rows.count()).toBe(1);
    expect(await rows.first().textContent()).toContain('INT-1234');
    await shot(page, '04-critical-drawer');
    // Ignoring it is a decision too; restoring makes it pending again.
    await rows.first().getByRole('button', { name: 'Ignora' }).click();
    await closeDrawer(page);
    expect(await page.getByTestId('critical-warning').count()).toBe(0);
    await openDetails(page);
    await rows.first().getByRole('button', { name: 'Ripristina' }).click();
    await closeDrawer(page);
    await page.getByTestId('critical-warning').waitFor();
    await shot(page, '04-critical');
    await openDetails(page);
    await rows.first().getByRole('button', { name: 'Conferma' }).click();
    await closeDrawer(page);
    expect(await page.getByTestId('critical-warning').count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Proteggi testo' }).isEnabled()).toBe(true);
    await context.close();
  });

  test('reversible protection, a passed check, copy', async () => {
    const { page, context } = await openApp(browser, server);
    await load(page, 'lettera.txt');
    await detect(page);
    await confirmCritical(page);
    expect(await page.getByRole('button', { name: 'Proteggi testo' }).isEnabled()).toBe(true);
    await protect(page);
    const shown = await page.getByTestId('protected-text').textContent();
    expect(shown).not.toContain(CF);
    expect(shown).toMatch(/\[CODICE_FISCALE_1\]/);
    expect(await page.locator('.token-chip').count()).toBeGreaterThan(0);
    await expect.poll(() => page.getByTestId('scan-bar').textContent()).toContain('Scansione completata');
    expect(await page.getByRole('button', { name: 'Ripristina risposta' }).isEnabled()).toBe(true);
    await page.getByRole('button', { name: 'Copia testo protetto' }).click();
    const clip = await page.evaluate(() => navigator.clipboard.readText());
    expect(clip).toContain('[CODICE_FISCALE_1]');
    expect(clip).not.toContain(CF);
    await shot(page, '05-protected-reversible');
    await context.close();
  });

  test('irreversible protection answers no session: restore stays disabled', async () => {
    const { page, context } = await openApp(browser, server);
    await load(page, 'lettera.txt');
    await detect(page);
    await confirmCritical(page);
    await page.getByRole('button', { name: 'Irreversibile' }).click();
    await protect(page);
    const shown = await page.getByTestId('protected-text').textContent();
    expect(shown).toContain('[CODICE_FISCALE]');
    expect(await page.getByRole('button', { name: 'Ripristina risposta' }).isDisabled()).toBe(true);
    await shot(page, '06-protected-irreversible');
    await context.close();
  });

  test('an ignored codice fiscale blocks the check: copy and export are refused', async () => {
    const { page, context } = await openApp(browser, server);
    await load(page, 'lettera.txt');
    await detect(page);
    const drawer = await openDetails(page);
    await bodyRows(drawer).filter({ hasText: CF }).getByRole('button', { name: 'Ignora' }).click();
    expect(await bodyRows(drawer).filter({ hasText: CF }).getAttribute('class')).toContain('ignored');
    await closeDrawer(page);
    // The ignored entity is still marked in the highlighted text.
    expect(await page.locator('mark[data-category="CodiceFiscale"]').textContent()).toBe(CF);
    await confirmCritical(page);
    await protect(page);
    await expect.poll(() => page.getByTestId('scan-bar').textContent()).toContain('Protezione bloccata');
    expect(await page.getByTestId('protected-text').textContent()).toContain(CF);
    // One mark for the finding, holding exactly its characters.
    expect(await page.locator('.risk-mark').allTextContents()).toEqual([CF]);
    expect(await page.getByRole('button', { name: 'Copia testo protetto' }).isDisabled()).toBe(true);
    expect(await page.getByRole('button', { name: /Esporta/ }).isDisabled()).toBe(true);
    const again = await openDetails(page);
    expect(await again.getByTestId('protection-status').textContent()).toBe('Possibile dato sensibile ancora in chiaro');
    await shot(page, '07-blocked-drawer');
    await closeDrawer(page);
    await shot(page, '07-blocked');
    await context.close();
  });

  // The scan bar names what happened: never "no scan" beside found items.
  test.each([
    ['scan_leak', null, 'Errore nel controllo finale:', 'Controllo finale non riuscito'],
    // A refused protection shows the back end's reason after the usual text.
    ['protect_text', 'Errore durante la protezione del testo. Riprova. Documento non trovato: prova', 'Errore nella protezione:', 'Dati rilevati: controllo finale da eseguire'],
    ['detect_entities', 'Errore durante il rilevamento. Riprova.', 'Errore nel rilevamento:', 'Nessuna scansione eseguita'],
    ['load_document', 'Documento non trovato: prova', 'Errore nel caricamento del documento:', 'Nessuna scansione eseguita'],
  ])('a failed %s shows its message and keeps copy and export closed', async (command, shown, prefix, bar) => {
    const { page, context, consoleLines } = await openApp(browser, server);
    await page.route(`**/ipc/${command}`, (route) =>
      route.fulfill({ contentType: 'application/json', body: '{"ok":false,"body":"Documento non trovato: prova"}' }),
    );
    if (command === 'load_document') {
      await server.dialog([join(server.root, 'files', 'lettera.txt')]);
      await page.getByTestId('upload-area').click();
    } else {
      await load(page, 'lettera.txt');
      await page.getByRole('button', { name: 'Rileva dati sensibili' }).click();
      if (command !== 'detect_entities') {
        await page.getByTestId('highlighted-text').waitFor();
        await confirmCritical(page);
        await page.getByRole('button', { name: 'Proteggi testo' }).click();
      }
    }
    if (shown) await expect.poll(() => page.getByTestId('error-box').textContent()).toBe(shown);
    else await expect.poll(() => consoleLines.some((l) => l.includes(prefix))).toBe(true);
    expect(consoleLines.some((l) => l.startsWith('error: ') && l.includes(prefix))).toBe(true);
    expect(await page.getByTestId('scan-bar').textContent()).toContain(bar);
    expect(await page.getByRole('button', { name: 'Copia testo protetto' }).isDisabled()).toBe(true);
    expect(await page.getByRole('button', { name: /Esporta/ }).isDisabled()).toBe(true);
    await context.close();
  });

  test('an edited text makes the scan stale and closes the gate until a new detection', async () => {
    const { page, context } = await openApp(browser, server);
    await load(page, 'lettera.txt');
    await detect(page);
    await confirmCritical(page);
    await protect(page);
    await expect.poll(() => page.getByRole('button', { name: 'Copia testo protetto' }).isEnabled()).toBe(true);
    const protectedBefore = await page.getByTestId('protected-text').textContent();

    await page.getByRole('textbox', { name: 'Testo originale' }).press('End');
    await page.getByRole('textbox', { name: 'Testo originale' }).pressSequentially(' Giulia Bianchi');
    await page.getByTestId('stale-banner').waitFor();
    expect(await page.getByRole('button', { name: 'Proteggi testo' }).isDisabled()).toBe(true);
    expect(await page.getByRole('button', { name: 'Copia testo protetto' }).isDisabled()).toBe(true);
    await shot(page, '08-stale');

    await page.getByRole('button', { name: 'Ripeti la scansione' }).click();
    await page.getByTestId('stale-banner').waitFor({ state: 'detached' });
    // A detection keeps the protected text and the check as they were.
    expect(await page.getByTestId('protected-text').textContent()).toBe(protectedBefore);
    await expect.poll(() => page.getByRole('button', { name: 'Copia testo protetto' }).isEnabled()).toBe(true);
    await shot(page, '08-fresh-again');
    await context.close();
  });

  test('export: the save dialog gets the name, the file is written, the notice goes after 4 seconds', async () => {
    const { page, context } = await openApp(browser, server, { clock: true });
    await load(page, 'contratto.v2.docx');
    await detect(page);
    await confirmCritical(page);
    await protect(page);
    await server.platformLog();
    for (const format of ['docx', 'pdf'] as const) {
      const target = join(server.root, 'files', `uscita.${format}`);
      await server.dialog([target]);
      await page.getByRole('button', { name: /Esporta/ }).click();
      const now = await page.evaluate(() => Date.now());
      // Far enough ahead that a busy machine has not passed it yet.
      await page.clock.pauseAt(now + 1000);
      await page.getByRole('menuitem', { name: format === 'docx' ? 'Word (DOCX)' : 'PDF' }).click();
      await page.getByText('Documento esportato').waitFor();
      if (format === 'docx') await shot(page, '09-exported');
      const log = await server.platformLog();
      const save = log.find((op) => op.cmd === 'platform.save_file');
      expect(save?.args).toEqual({
        defaultName: `contratto.v2-protetto.${format}`,
        filters: [{ name: format.toUpperCase(), extensions: [format] }],
      });
      expect(existsSync(target)).toBe(true);
      const head = readFileSync(target).subarray(0, 4).toString('latin1');
      expect(head).toBe(format === 'pdf' ? '%PDF' : 'PK\u0003\u0004');
      await page.clock.runFor(3900);
      expect(await page.getByText('Documento esportato').isVisible()).toBe(true);
      await page.clock.runFor(200);
      await page.getByText('Documento esportato').waitFor({ state: 'detached' });
      await page.clock.resume();
    }
    await context.close();
  });

  test('a text never loaded from a file exports as "Nuovo documento"', async () => {
    const { page, context } = await openApp(browser, server);
    await page.getByRole('textbox', { name: 'Testo originale' }).fill(`Codice ${CF}.`);
    await detect(page);
    await confirmCritical(page);
    await protect(page);
    await server.platformLog();
    await server.dialog([null]);
    await page.getByRole('button', { name: /Esporta/ }).click();
    await page.getByRole('menuitem', { name: 'PDF' }).click();
    const saves: unknown[] = [];
    await expect
      .poll(async () => {
        saves.push(...(await server.platformLog()).map((op) => op.args));
        return saves;
      })
      .toEqual([{ defaultName: 'Nuovo documento-protetto.pdf', filters: [{ name: 'PDF', extensions: ['pdf'] }] }]);
    // A cancelled dialog ends the export silently.
    expect(await page.getByTestId('error-box').count()).toBe(0);
    await context.close();
  });

  test('language and theme switches survive a reload and keep the work', async () => {
    const { page, context } = await openApp(browser, server);
    await load(page, 'lettera.txt');
    await detect(page);
    await page.getByTestId('language-selector').click();
    await page.getByRole('menuitem', { name: 'English (EN)' }).click();
    await page.getByRole('button', { name: 'Light theme' }).click();
    expect(await page.evaluate(() => document.documentElement.lang)).toBe('en');
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('light');
    expect(await page.locator('mark[data-category="CodiceFiscale"]').textContent()).toBe(CF);
    await expect.poll(() => page.getByTestId('ner-chip').textContent()).toBe('Baseline NER active');
    await shot(page, '10-english-light');
    await page.reload();
    await page.getByRole('button', { name: 'Detect sensitive data' }).waitFor();
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('light');
    expect(
      await page.evaluate(() => [
        localStorage.getItem('zandrelo-theme'),
        localStorage.getItem('zandrelo-ui-language'),
      ]),
    ).toEqual(['light', 'en']);
    await page.getByRole('button', { name: 'Automatic theme' }).click();
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('dark');
    await page.emulateMedia({ colorScheme: 'light' });
    await expect.poll(() => page.evaluate(() => document.documentElement.dataset.theme)).toBe('light');
    await context.close();
  });

  test('the top bar moves, maximises, minimises and closes the window; its controls do not drag', async () => {
    const { page, context } = await openApp(browser, server);
    await server.platformLog();
    const spacer = page.locator('.topbar-spacer');
    await spacer.hover();
    await page.mouse.down();
    await page.mouse.up();
    await spacer.dblclick();
    await page.getByRole('button', { name: 'Minimizza' }).click();
    await page.getByRole('button', { name: 'Massimizza o ripristina' }).click();
    await page.getByRole('button', { name: 'Glossario esteso' }).click();
    await page.getByRole('button', { name: 'Chiudi' }).click();
    const ops: string[] = [];
    await expect
      .poll(async () => {
        ops.push(...(await server.platformLog()).map((op) => op.cmd));
        return ops;
      })
      .toEqual([
        'platform.start_dragging',
        'platform.start_dragging',
        'platform.toggle_maximize',
        'platform.minimize',
        'platform.toggle_maximize',
        'platform.close',
      ]);
    await context.close();
  });

  test('a stored theme value "blue" starts in the automatic theme', async () => {
    const { page, context } = await openApp(browser, server, { colorScheme: 'light' });
    await page.evaluate(() => localStorage.setItem('zandrelo-theme', 'blue'));
    await page.reload();
    await page.getByRole('button', { name: 'Rileva dati sensibili' }).waitFor();
    expect(await page.getByRole('button', { name: 'Tema automatico' }).getAttribute('aria-pressed')).toBe('true');
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('light');
    await shot(page, '11-light-auto');
    await context.close();
  });

  test('leaving the workspace and coming back keeps the work; menus close on the backdrop', async () => {
    const { page, context } = await openApp(browser, server);
    await load(page, 'lettera.txt');
    await detect(page);
    await page.getByRole('button', { name: 'Dizionari di settore' }).click();
    await page.getByRole('button', { name: 'Documenti', exact: true }).click();
    expect(await page.locator('.placeholder-view').textContent()).toBe(
      'Documenti — schermata in arrivo in una fase successiva.',
    );
    await page.getByRole('button', { name: 'Workspace' }).click();
    expect(await page.locator('mark[data-category="CodiceFiscale"]').textContent()).toBe(CF);
    expect(await page.getByTestId('stale-banner').count()).toBe(0);

    // A dictionary the scan used switched off elsewhere: back in the
    // workspace the scan is out of date.
    await page.getByRole('button', { name: 'Dizionari di settore' }).click();
    expect((await server.call('set_active_dictionaries', { ids: [] })).ok).toBe(true);
    await page.getByRole('button', { name: 'Workspace' }).click();
    await page.getByTestId('stale-banner').waitFor();
    expect(await page.locator('mark[data-category="CodiceFiscale"]').textContent()).toBe(CF);
    expect((await server.call('set_active_dictionaries', { ids: ['pratiche'] })).ok).toBe(true);

    await page.getByTestId('language-selector').click();
    await page.getByTestId('menu-backdrop').click({ position: { x: 700, y: 600 } });
    expect(await page.getByRole('menuitem').count()).toBe(0);
    expect(await page.evaluate(() => document.documentElement.lang)).toBe('it');
    await page.getByRole('button', { name: 'Menu utente' }).last().click();
    await page.getByRole('menuitem', { name: 'Esci' }).click();
    expect(await page.getByRole('menuitem').count()).toBe(0);
    await page.getByRole('button', { name: 'Menu utente' }).last().click();
    await page.getByRole('menuitem', { name: 'Privacy e consensi' }).click();
    expect(await page.locator('.placeholder-view').textContent()).toContain('Privacy e consensi — ');
    await context.close();
  });

  // Last: the term added here stays in this server's vocabulary.
  test('adding a value to the vocabulary: once per run, the scan becomes stale, a duplicate is refused', async () => {
    const { page, context } = await openApp(browser, server);
    await load(page, 'lettera.txt');
    await detect(page);
    let drawer = await openDetails(page);
    const row = bodyRows(drawer).filter({ hasText: 'Mario Rossi' });
    await row.getByRole('button', { name: 'Aggiungi al vocabolario' }).click();
    // The term form, filled with the value and the entity's own category; the user confirms.
    let form = page.getByRole('dialog', { name: 'Nuovo termine' });
    expect(await form.getByRole('textbox', { name: /Termine/ }).inputValue()).toBe('Mario Rossi');
    expect(await form.getByRole('combobox', { name: 'Categoria' }).inputValue()).toBe('NomeCompleto');
    await shot(page, '12-vocabulary-form');
    const added = recordCalls(page);
    // A double click sends one term: the button waits for the answer.
    await form.getByRole('button', { name: 'Nuovo termine' }).dblclick();
    await form.waitFor({ state: 'detached' });
    expect(added.named('add_vocabulary_term')).toHaveLength(1);
    expect(JSON.parse(added.named('add_vocabulary_term')[0]).voce).toMatchObject({
      termine: 'Mario Rossi',
      categoria: 'NomeCompleto',
      provenienza: 'DaRevisione',
    });
    await expect.poll(() => row.getByRole('button', { name: 'Aggiungi al vocabolario' }).isDisabled()).toBe(true);
    await closeDrawer(page);
    await page.getByTestId('stale-banner').waitFor();
    await context.close();

    const second = await openApp(browser, server);
    await load(second.page, 'lettera.txt');
    await second.page.getByRole('button', { name: 'Rileva dati sensibili' }).click();
    await second.page.getByTestId('highlighted-text').waitFor();
    drawer = await openDetails(second.page);
    await bodyRows(drawer).filter({ hasText: 'Mario Rossi' }).first().getByRole('button', { name: 'Aggiungi al vocabolario' }).click();
    form = second.page.getByRole('dialog', { name: 'Nuovo termine' });
    await form.getByRole('button', { name: 'Nuovo termine' }).click();
    // The back end's duplicate message, in the form, which stays open.
    await expect.poll(() => form.getByTestId('vocabulary-error').textContent()).toMatch(/\S/);
    await shot(second.page, '12-vocabulary-duplicate');
    await second.context.close();
  });
});
