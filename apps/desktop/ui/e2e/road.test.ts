import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser } from 'playwright-core';
import { makeDocx } from './fixtures';
import { launchBrowser, openApp, shot, startE2eServer, type Server } from './harness';
import { bodyRows, CF, closeDetails, confirmPending, detect, gate, loadFile, openDetails, protect } from './steps';

// The whole road a user walks, in one scenario: a DOCX in, its personal
// data found and reviewed, protected, checked, exported and saved; the AI's
// answer, with its placeholders rewritten, restored to the original values.

const PARAGRAPHS = [
  'Spett.le Acme Servizi,',
  `il signor Mario Rossi (codice fiscale ${CF}) chiede notizie della pratica PR-123456.`,
  'Potete rispondere a mario.rossi@example.it entro venerdì.',
];

let server: Server;
let browser: Browser;

beforeAll(async () => {
  server = await startE2eServer();
  browser = await launchBrowser();
  writeFileSync(join(server.root, 'files', 'richiesta.docx'), makeDocx(PARAGRAPHS));
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

test('load a DOCX, detect, review, protect, check, export, save, restore an AI answer', async () => {
  const { page, context, consoleLines } = await openApp(browser, server);

  // Load and detect.
  await loadFile(page, server, 'richiesta.docx');
  const original = await page.getByRole('textbox', { name: 'Testo originale' }).inputValue();
  expect(original).toContain(CF);
  await detect(page);
  for (const category of ['CodiceFiscale', 'Email', 'NomeCompleto', 'NumeroPratica']) {
    expect(await page.locator(`mark[data-category="${category}"]`).count()).toBeGreaterThan(0);
  }

  // Review: every item looked at and confirmed.
  const drawer = await openDetails(page);
  for (const row of await bodyRows(drawer).all()) {
    const confirm = row.getByRole('button', { name: 'Conferma' });
    if ((await confirm.count()) > 0 && (await confirm.isEnabled())) await confirm.click();
  }
  await closeDetails(page);
  await confirmPending(page);

  // Protect and check.
  await protect(page);
  const protectedText = (await page.getByTestId('protected-text').textContent()) ?? '';
  for (const value of [CF, 'Mario Rossi', 'mario.rossi@example.it', 'PR-123456']) expect(protectedText).not.toContain(value);
  await expect.poll(() => page.getByTestId('scan-bar').textContent()).toContain('Scansione completata');
  await expect.poll(() => gate(page)).toEqual({ copy: true, export: true });
  await shot(page, 'road-01-protected');

  // Export as DOCX.
  const exported = join(server.root, 'files', 'richiesta-protetto.docx');
  await server.dialog([exported]);
  await page.getByRole('button', { name: /^Esporta/ }).click();
  await page.getByRole('menuitem', { name: 'Word (DOCX)' }).click();
  await page.getByText('Documento esportato').waitFor();
  expect(existsSync(exported)).toBe(true);
  expect(readFileSync(exported).subarray(0, 2).toString('latin1')).toBe('PK');

  // Save in the archive.
  await page.getByRole('button', { name: 'Salva documento' }).click();
  await page.getByTestId('doc-item').waitFor();
  const item = page.getByTestId('doc-item').first();
  expect(await item.textContent()).toContain('richiesta.docx');
  expect(await item.textContent()).toContain('Protetto');
  expect(await item.getAttribute('class')).toContain('active');
  const [{ id }] = (await server.call('list_documents')).body as Array<{ id: string }>;
  const stored = (await server.call('open_stored_document', { id })).body as { testo_protetto: string; stato: string };
  expect(stored).toMatchObject({ stato: 'Protetto', testo_protetto: protectedText });

  // The AI answers about the protected text, writing its placeholders its own way.
  const placeholders = [...new Set(protectedText.match(/\[[A-Z_]+_\d+\]/g) ?? [])];
  expect(placeholders.length).toBeGreaterThanOrEqual(4);
  let n = 0;
  const forms = new Set<string>();
  const rewritten = protectedText.replace(/\[([A-Z_]+_\d+)\]/g, (_all, inner: string) => {
    const form = n++ % 2 === 0 ? `<${inner}>` : `[ ${inner} ]`;
    forms.add(form);
    return form;
  });
  const answer = `Ecco la bozza di risposta:\n\n${rewritten}\n\nCordiali saluti.`;

  await page.getByRole('button', { name: 'Ripristina risposta' }).click();
  const restore = page.getByRole('dialog', { name: 'Ripristina risposta AI' });
  await restore.getByRole('textbox', { name: 'Risposta AI con segnaposto' }).fill(answer);
  await restore.getByRole('button', { name: 'Ripristina dati' }).click();
  const banner = restore.getByTestId('restore-banner');
  await banner.waitFor();
  // Every value comes back; the altered forms are listed for the user to look at.
  expect(await banner.locator('.restore-banner-heading').textContent()).toBe('Ripristino da controllare');
  expect(await banner.getByTestId('restore-counts').textContent()).toBe(
    `Segnaposto ripristinati: ${placeholders.length} / ${placeholders.length}`,
  );
  expect(new Set(await banner.getByTestId('altered-placeholders').locator('.restore-flagged-text').allTextContents())).toEqual(
    forms,
  );
  expect(await restore.getByRole('textbox', { name: 'Risposta ripristinata' }).inputValue()).toBe(
    `Ecco la bozza di risposta:\n\n${original}\n\nCordiali saluti.`,
  );
  await shot(page, 'road-02-restored');

  const download = page.waitForEvent('download');
  await restore.getByRole('button', { name: 'Esporta risultato' }).click();
  expect((await download).suggestedFilename()).toBe('risposta_ripristinata.txt');
  await restore.getByRole('button', { name: 'Chiudi sessione' }).click();

  expect(consoleLines.filter((l) => l.startsWith('pageerror') || l.startsWith('error'))).toEqual([]);
  await context.close();
});
