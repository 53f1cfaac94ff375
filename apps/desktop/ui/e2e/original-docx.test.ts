import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser } from 'playwright-core';
import { makeDocx } from './fixtures';
import { launchBrowser, openApp, shot, startE2eServer, type Server } from './harness';
import { CF, confirmPending, detect, gate, loadFile, protect, recordCalls } from './steps';

// A contract loaded from DOCX leaves as the same DOCX, protected in place;
// a text file says the encoding it was read in.

let server: Server;
let browser: Browser;

beforeAll(async () => {
  server = await startE2eServer();
  browser = await launchBrowser();
  writeFileSync(
    join(server.root, 'files', 'locazione.docx'),
    makeDocx([`Il conduttore Mario Rossi, codice fiscale ${CF}.`, 'Scrivere a mario.rossi@example.it.']),
  );
  writeFileSync(join(server.root, 'files', 'lettera.txt'), Buffer.from(`Gentile Niccol\xF2 Forl\xEC, codice fiscale ${CF},\nsaluti.`, 'latin1'));
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

describe('documents', () => {
  test('the loaded DOCX exported as the original, every value replaced', async () => {
    const { page, context } = await openApp(browser, server);
    const calls = recordCalls(page);
    await loadFile(page, server, 'locazione.docx');
    await detect(page);
    await confirmPending(page);
    await protect(page);
    await expect.poll(() => gate(page)).toEqual({ copy: true, export: true });

    const target = join(server.root, 'files', 'locazione-protetto.docx');
    await server.dialog([target]);
    await page.getByRole('button', { name: /^Esporta/ }).click();
    await shot(page, 'documents-01-export-menu');
    await page.getByRole('menuitem', { name: 'DOCX originale protetto' }).click();
    await page.getByText('Documento esportato').waitFor();
    const sent = JSON.parse(calls.named('export_original_document')[0]);
    expect(sent.path).toBe(join(server.root, 'files', 'locazione.docx'));
    expect(sent.destination).toBe(target);
    expect(sent.entities.every((e: { placeholder?: string }) => /^\[[A-Z_]+\d*\]$/.test(e.placeholder ?? ''))).toBe(true);

    // Loaded again, the file holds the placeholders and none of the values.
    await loadFile(page, server, 'locazione-protetto.docx');
    const text = await page.getByRole('textbox', { name: 'Testo originale' }).inputValue();
    expect(text).toContain('Il conduttore [');
    for (const value of ['Mario Rossi', CF, 'mario.rossi@example.it']) expect(text).not.toContain(value);
    await context.close();
  });

  test('a text file shows its encoding; the original DOCX is offered only for a DOCX', async () => {
    const { page, context } = await openApp(browser, server);
    await loadFile(page, server, 'lettera.txt');
    await expect.poll(() => page.getByTestId('upload-area').textContent()).toContain('Codifica: Windows-1252');
    expect(await page.getByRole('textbox', { name: 'Testo originale' }).inputValue()).toContain('Niccolò Forlì');
    await shot(page, 'documents-02-encoding');
    await detect(page);
    await confirmPending(page);
    await protect(page);
    await expect.poll(() => gate(page)).toEqual({ copy: true, export: true });
    await page.getByRole('button', { name: /^Esporta/ }).click();
    await page.getByRole('menuitem', { name: 'PDF' }).waitFor();
    expect(await page.getByRole('menuitem', { name: 'DOCX originale protetto' }).count()).toBe(0);
    await context.close();
  });
});
