import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openApp, shot, startE2eServer, type Server } from './harness';
import { bodyRows, CF, closeDetails, confirmPending, detect, gate, loadFile, openDetails, protect, recordCalls } from './steps';

// The review as a user lives it: decisions that survive a rescan, a stored
// document that is honest about its scan, a file dropped on the upload
// area, and an export whose file name holds a name.

const TEXT = [
  `Contratto tra Mario Rossi, codice fiscale ${CF}, e Giulia Bianchi.`,
  'Firmato a Milano, scrivere a mario.rossi@example.it.',
].join('\n');

let server: Server;
let browser: Browser;

beforeAll(async () => {
  server = await startE2eServer();
  browser = await launchBrowser();
  writeFileSync(join(server.root, 'files', 'Contratto Rossi - Bianchi.txt'), TEXT);
  writeFileSync(join(server.root, 'files', 'lettera.txt'), TEXT);
  mkdirSync(join(server.root, 'files', 'cartella'), { recursive: true });
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

const row = (drawer: ReturnType<Page['getByRole']>, text: string) => bodyRows(drawer).filter({ hasText: text }).first();

describe('review', () => {
  test('a rescan keeps a rejection and a confirmation on the same findings', async () => {
    const { page, context } = await openApp(browser, server);
    await loadFile(page, server, 'lettera.txt');
    await detect(page);
    let drawer = await openDetails(page);
    await row(drawer, 'Milano').getByRole('button', { name: 'Ignora' }).click();
    await row(drawer, 'Giulia Bianchi').getByRole('button', { name: 'Conferma' }).click();
    await closeDetails(page);

    await detect(page);
    drawer = await openDetails(page);
    await drawer.getByRole('button', { name: 'Ignorate' }).click();
    await expect.poll(() => bodyRows(drawer).allTextContents()).toEqual([expect.stringContaining('Milano')]);
    await drawer.getByRole('button', { name: 'Verificate' }).click();
    await expect.poll(() => bodyRows(drawer).allTextContents()).toEqual([
      expect.stringContaining('Giulia Bianchi'),
    ]);
    // The rest arrives pending.
    await drawer.getByRole('button', { name: 'Da rivedere' }).click();
    expect(await bodyRows(drawer).filter({ hasText: 'Mario Rossi' }).count()).toBeGreaterThan(0);
    await drawer.getByRole('button', { name: 'Tutte' }).click();
    await closeDetails(page);
    await context.close();
  });

  test('a stored document without its scan opens as not scanned and waits for a detection', async () => {
    const entities = JSON.stringify([
      {
        id: 'e1', category: 'CodiceFiscale', original_value: CF, start: 0, end: 16, source: 'DeterministicRule',
        confidence: 'High', deterministically_validated: true, review_status: 'Confirmed', placeholder: null,
      },
    ]);
    await server.call('save_document', {
      doc: {
        id: 'vecchio', nome: 'Vecchio', stato: 'Protetto', creato_il: '2026-01-01T00:00:00.000Z',
        modificato_il: '2026-01-01T00:00:00.000Z', lingua_analisi: 'it', dizionari: [], num_pagine: 1,
        pagine_stimate: true, testo_originale: `${CF} e Mario Rossi`, testo_protetto: '[CODICE_FISCALE_1] e Mario Rossi',
        risposta_ai: null, testo_ripristinato: null, entita_json: entities, mapping_json: null,
        esito_leak_json: JSON.stringify({ blocked: false, risk: 'Basso', residual_count: 0, findings_count: 0, findings: [] }),
      },
    });
    const { page, context } = await openApp(browser, server);
    await page.locator('[data-testid=doc-item][data-id=vecchio] .doc-main').click();
    const banner = page.getByTestId('not-scanned-banner');
    await banner.waitFor();
    expect(await banner.textContent()).toContain('Rileva di nuovo i dati sensibili prima di proteggere');
    // Nothing green for a check that did not run on this text, and the reason for the closed gate.
    const bar = (await page.getByTestId('scan-bar').textContent()) ?? '';
    expect(bar).not.toContain('Scansione completata');
    expect(bar).not.toContain('Rischio residuo');
    expect(await page.getByRole('button', { name: 'Proteggi testo' }).isDisabled()).toBe(true);
    expect(await gate(page)).toEqual({ copy: false, export: false });
    expect(await page.getByTestId('release-refusal').textContent()).toBe('Rileva di nuovo i dati sensibili prima di proteggere');
    await shot(page, 'review-01-reopened-not-scanned');

    await banner.getByRole('button', { name: 'Rileva di nuovo' }).click();
    await banner.waitFor({ state: 'detached' });
    await confirmPending(page);
    await expect.poll(() => page.getByRole('button', { name: 'Proteggi testo' }).isEnabled()).toBe(true);
    await protect(page);
    await expect.poll(() => gate(page)).toEqual({ copy: true, export: true });
    expect(await page.getByTestId('release-refusal').count()).toBe(0);
    await context.close();
  });

  test('a file dropped on the upload area loads; a folder or two files get a message', async () => {
    const { page, context } = await openApp(browser, server);
    const drop = (files: Array<{ name: string; folder?: boolean }>) =>
      page.evaluate((list) => {
        const dt = new DataTransfer();
        for (const f of list) dt.items.add(new File([f.folder ? '' : 'x'], f.name, { type: 'text/plain' }));
        const area = document.querySelector('[data-testid=upload-area]')!;
        const over = new DragEvent('dragover', { dataTransfer: dt, bubbles: true, cancelable: true });
        area.dispatchEvent(over);
        const event = new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true });
        area.dispatchEvent(event);
        return { over: over.defaultPrevented, drop: event.defaultPrevented };
      }, files);

    // The window layer gives the path of what was dropped; here the server plays it.
    const path = join(server.root, 'files', 'Contratto Rossi - Bianchi.txt');
    await server.dialog([[path]]);
    expect(await drop([{ name: 'Contratto Rossi - Bianchi.txt' }])).toEqual({ over: true, drop: true });
    await expect.poll(() => page.getByTestId('upload-area').textContent()).toContain('Contratto Rossi - Bianchi.txt');
    expect(await page.getByRole('textbox', { name: 'Testo originale' }).inputValue()).toBe(TEXT);
    expect(await page.getByText('Documento caricato').count()).toBe(1);

    await drop([{ name: 'a.txt' }, { name: 'b.txt' }]);
    await expect.poll(() => page.getByTestId('error-box').textContent()).toBe(
      'Hai trascinato più file: trascinane uno alla volta.',
    );
    // A folder seen only by the window layer (the page cannot tell it): the load refuses it.
    await server.dialog([[join(server.root, 'files', 'cartella')]]);
    await drop([{ name: 'cartella' }]);
    await expect.poll(() => page.getByTestId('error-box').textContent()).not.toBe(
      'Hai trascinato più file: trascinane uno alla volta.',
    );
    // Nothing given by the window: say how to load instead.
    await drop([{ name: 'c.txt' }]);
    await expect.poll(() => page.getByTestId('error-box').textContent()).toBe(
      "Il file trascinato non si può aprire da qui: fai clic sull'area per sceglierlo.",
    );
    await context.close();
  });

  test('export: the title carries the placeholders of the names in the file name; a refusal gives its reason', async () => {
    const { page, context } = await openApp(browser, server);
    const calls = recordCalls(page);
    await loadFile(page, server, 'Contratto Rossi - Bianchi.txt');
    await detect(page);
    await confirmPending(page);
    await protect(page);
    await expect.poll(() => gate(page)).toEqual({ copy: true, export: true });
    const title = page.getByRole('textbox', { name: 'Titolo scritto nel file' });
    expect(await title.inputValue()).toMatch(/^Contratto \[PERSONA_\d+\] - \[PERSONA_\d+\] — Documento protetto$/);
    // In sight without scrolling, at both window sizes.
    for (const viewport of [{ width: 1280, height: 720 }, { width: 1440, height: 900 }]) {
      await page.setViewportSize(viewport);
      for (const name of ['Copia testo protetto', 'Ripristina risposta']) {
        const box = await page.getByRole('button', { name }).boundingBox();
        expect(box && box.y + box.height <= viewport.height).toBe(true);
      }
      const box = await page.getByRole('button', { name: /^Esporta/ }).boundingBox();
      expect(box && box.y + box.height <= viewport.height).toBe(true);
      await shot(page, `review-02-protected-${viewport.width}`);
    }

    const target = join(server.root, 'files', 'contratto.docx');
    await server.dialog([target]);
    await page.getByRole('button', { name: /^Esporta/ }).click();
    await page.getByRole('menuitem', { name: 'Word (DOCX)' }).click();
    await page.getByText('Documento esportato').waitFor();
    expect(existsSync(target)).toBe(true);
    const sent = JSON.parse(calls.named('export_document')[0]);
    expect(sent.title).toBe(await title.inputValue());

    // The user's own title, with a name in it: the gate's reason is shown.
    await title.fill('Contratto Mario Rossi');
    await server.dialog([join(server.root, 'files', 'rifiutato.docx')]);
    await page.getByRole('button', { name: /^Esporta/ }).click();
    await page.getByRole('menuitem', { name: 'Word (DOCX)' }).click();
    await expect.poll(() => page.getByTestId('error-box').textContent()).toMatch(
      /^Errore durante l'esportazione del documento\. Esportazione impedita: il controllo finale ha trovato/,
    );
    expect(JSON.parse(calls.named('export_document')[1]).title).toBe('Contratto Mario Rossi');
    // The notice of the export before does not stand beside the refusal.
    expect(await page.getByText('Documento esportato').count()).toBe(0);
    expect(existsSync(join(server.root, 'files', 'rifiutato.docx'))).toBe(false);
    await shot(page, 'review-03-export-refused');
    await context.close();
  });
});
