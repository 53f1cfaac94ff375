import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { makePdf } from './fixtures';
import { launchBrowser, openApp, shot, startE2eServer, startServer, type Server } from './harness';
import { CF, confirmAnswered, confirmPending, detect, gate, loadFile, pastInstant, protect, recordCalls, settle } from './steps';

// The archive panel through the real dispatcher and the encrypted database.

interface Listed {
  id: string;
  nome: string;
  stato: string;
  creato_il: string;
  modificato_il: string;
  num_pagine: number;
  pagine_stimate: boolean;
  dizionari: string[];
  entita_json: string | null;
  mapping_json: string | null;
  esito_leak_json: string | null;
}

let server: Server;
let browser: Browser;

beforeAll(async () => {
  server = await startE2eServer();
  browser = await launchBrowser();
  writeFileSync(
    join(server.root, 'files', 'lettera.txt'),
    `Il signor Mario Rossi, codice fiscale ${CF}, pratica PR-123456.\nScrivere a mario.rossi@example.it.`,
  );
  writeFileSync(join(server.root, 'files', 'perizia.pdf'), makePdf([[`Codice fiscale ${CF}`], ['Seconda pagina']]));
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

/** The archive's records whole: the list names them, open_stored_document gives each one's texts. */
async function listed(): Promise<Listed[]> {
  const answer = await server.call('list_documents');
  expect(answer.ok).toBe(true);
  const whole: Listed[] = [];
  for (const { id } of answer.body as Array<{ id: string }>) {
    const opened = await server.call('open_stored_document', { id });
    expect(opened.ok).toBe(true);
    whole.push(opened.body as Listed);
  }
  return whole;
}

async function clearArchive() {
  for (const doc of await listed()) await server.call('delete_stored_document', { id: doc.id });
}

const items = (page: Page) => page.getByTestId('doc-item');
const saveButton = (page: Page) => page.getByRole('button', { name: 'Salva documento' });

async function save(page: Page) {
  const listedAgain = page.waitForResponse((r) => r.url().endsWith('/ipc/list_documents'));
  await saveButton(page).click();
  await listedAgain;
}

/** A record as the front end writes it, for states the interface cannot reach by itself. */
function record(patch: Partial<Listed> & { id: string; testo_originale?: string }) {
  return {
    nome: 'Registrato',
    stato: 'Protetto',
    creato_il: '2026-01-10T08:00:00.000Z',
    modificato_il: '2026-01-10T08:00:00.000Z',
    lingua_analisi: 'it',
    dizionari: [],
    num_pagine: 1,
    pagine_stimate: true,
    testo_originale: `Codice ${CF}.`,
    testo_protetto: 'Codice [CODICE_FISCALE_1].',
    risposta_ai: null,
    testo_ripristinato: null,
    entita_json: null,
    mapping_json: null,
    esito_leak_json: null,
    ...patch,
  };
}

describe('archive panel', () => {
  test('an empty archive, the key note, and a blank text that is never saved', async () => {
    await clearArchive();
    const { page, context } = await openApp(browser, server);
    const calls = recordCalls(page);
    await page.getByText('Nessun documento salvato').waitFor();
    expect(await page.getByText('I documenti salvati restano cifrati su questo dispositivo.').isVisible()).toBe(true);
    // The development server keeps its key in local.key.
    expect(await page.getByTestId('key-on-file').textContent()).toBe(
      'Chiave su file locale (keychain di sistema non disponibile)',
    );
    await page.getByRole('textbox', { name: 'Testo originale' }).fill('   \n  ');
    expect(await page.getByTestId('unsaved-note').textContent()).toContain('Modifiche non salvate');
    await saveButton(page).click();
    await settle(page);
    expect(calls.named('save_document')).toEqual([]);
    expect(await listed()).toEqual([]);
    await shot(page, 'archive-01-empty');
    await context.close();
  });

  test('save, save again, rename once on Enter and blur, keep the name through saves', async () => {
    await clearArchive();
    const { page, context } = await openApp(browser, server);
    const calls = recordCalls(page);
    await loadFile(page, server, 'lettera.txt');
    await detect(page);
    await save(page);
    await expect.poll(() => items(page).count()).toBe(1);
    const [first] = await listed();
    expect(first).toMatchObject({ nome: 'lettera.txt', stato: 'InRevisione', dizionari: ['pratiche'] });
    expect(first.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(first.creato_il).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(first.creato_il).toBe(first.modificato_il);
    const item = items(page).first();
    expect(await item.getAttribute('class')).toContain('active');
    expect(await item.textContent()).toContain('In revisione');
    expect(await item.textContent()).toContain('IT');
    expect(await item.locator('.doc-tag').allTextContents()).toEqual(['pratiche']);
    expect(await page.getByTestId('unsaved-note').count()).toBe(0);

    // Saving again replaces the entry: same id and creation, a later change time.
    await pastInstant(page, first.modificato_il);
    await save(page);
    const [second] = await listed();
    expect(second.id).toBe(first.id);
    expect(second.creato_il).toBe(first.creato_il);
    expect(second.modificato_il > first.modificato_il).toBe(true);
    expect(await items(page).count()).toBe(1);

    // Rename: the field holds the name, selected; Enter then leaving the field commits once.
    await item.getByRole('button', { name: 'Rinomina' }).click();
    const field = item.getByRole('textbox', { name: 'Rinomina' });
    expect(await field.inputValue()).toBe('lettera.txt');
    expect(await field.evaluate((el: HTMLInputElement) => [el.selectionStart, el.selectionEnd, document.activeElement === el])).toEqual([
      0,
      'lettera.txt'.length,
      true,
    ]);
    expect(await item.getByRole('button', { name: 'Rinomina' }).isDisabled()).toBe(true);
    expect(await item.textContent()).toContain('In revisione');
    await shot(page, 'archive-02-renaming');
    await field.fill('  Lettera al cliente  ');
    await field.evaluate((el: HTMLInputElement) => {
      el.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      el.blur();
    });
    await expect.poll(() => item.locator('.doc-name').textContent()).toBe('Lettera al cliente');
    expect(calls.named('rename_stored_document')).toEqual([`{"id":"${first.id}","name":"Lettera al cliente"}`]);

    // Escape, and an empty name, cancel without a call.
    for (const end of ['Escape', 'empty'] as const) {
      await item.getByRole('button', { name: 'Rinomina' }).click();
      if (end === 'Escape') {
        await field.fill('Altro nome');
        await field.press('Escape');
      } else {
        await field.fill('   ');
        await field.press('Enter');
      }
      await field.waitFor({ state: 'detached' });
      expect(await item.locator('.doc-name').textContent()).toBe('Lettera al cliente');
    }
    expect(calls.named('rename_stored_document')).toHaveLength(1);

    // The new name survives a later save of the work.
    await page.getByRole('textbox', { name: 'Testo originale' }).press('End');
    await page.getByRole('textbox', { name: 'Testo originale' }).pressSequentially(' Fine.');
    await save(page);
    const [third] = await listed();
    expect(third).toMatchObject({ id: first.id, nome: 'Lettera al cliente', creato_il: first.creato_il });
    await shot(page, 'archive-03-saved');
    await context.close();
  });

  test('reopening a checked document: the stored result shows, copy and export wait for a new check', async () => {
    await clearArchive();
    const { page, context } = await openApp(browser, server);
    await loadFile(page, server, 'perizia.pdf');
    await detect(page);
    await confirmPending(page);
    await protect(page);
    await expect.poll(() => gate(page)).toEqual({ copy: true, export: true });
    await save(page);
    const [stored] = await listed();
    expect(stored).toMatchObject({ nome: 'perizia.pdf', stato: 'Protetto', num_pagine: 2, pagine_stimate: false });
    expect(stored.mapping_json).toMatch(/^\{"session_id":"[^"]+","mapping_cifrato":"[^"]+"\}$/);
    expect(JSON.parse(stored.esito_leak_json!)).toMatchObject({ leak: { blocked: false, risk: 'Basso' } });
    const entities = JSON.parse(stored.entita_json!) as Array<Record<string, unknown>>;
    expect(Object.keys(entities[0])).toEqual([
      'id', 'category', 'original_value', 'start', 'end', 'source', 'confidence',
      'deterministically_validated', 'review_status', 'placeholder',
    ]);
    await context.close();

    // A new run of the page: nothing in memory, the archive lists the document.
    const again = await openApp(browser, server);
    const calls = recordCalls(again.page);
    await items(again.page).first().click();
    await again.page.getByTestId('protected-text').waitFor();
    expect(await again.page.getByRole('textbox', { name: 'Testo originale' }).inputValue()).toContain(CF);
    expect(await again.page.getByTestId('protected-text').textContent()).toContain('[CODICE_FISCALE_1]');
    expect(await again.page.locator('mark[data-category="CodiceFiscale"]').textContent()).toBe(CF);
    // The stored check did not run on this run's protected text: nothing green, and the reason is shown.
    await expect.poll(() => again.page.getByTestId('scan-bar').textContent()).toContain(
      'Dati rilevati: controllo finale da eseguire',
    );
    expect(await again.page.getByTestId('scan-bar').textContent()).not.toContain('Rischio residuo');
    await expect.poll(() => calls.named('check_scan_freshness').length).toBe(1);
    expect(await gate(again.page)).toEqual({ copy: false, export: false });
    expect(await again.page.getByTestId('release-refusal').textContent()).toBe(
      'Il controllo finale non è ancora stato eseguito su questo testo.',
    );
    expect(await items(again.page).first().getAttribute('class')).toContain('active');
    expect(await again.page.getByTestId('unsaved-note').count()).toBe(0);
    // The drawer can restore with the stored session and mapping.
    expect(await again.page.getByRole('button', { name: 'Ripristina risposta' }).isEnabled()).toBe(true);
    await shot(again.page, 'archive-04-reopened');

    // Saving the unchanged opened document keeps its pages, estimate and dictionaries.
    await save(again.page);
    const [kept] = await listed();
    expect(kept).toMatchObject({ id: stored.id, num_pagine: 2, pagine_stimate: false, dizionari: stored.dizionari, creato_il: stored.creato_il });

    await protect(again.page);
    await expect.poll(() => gate(again.page)).toEqual({ copy: true, export: true });
    await again.context.close();
  });

  test('delete acts only on a yes; deleting the active document makes the next save a new one', async () => {
    await clearArchive();
    const { page, context } = await openApp(browser, server);
    const calls = recordCalls(page);
    await page.getByRole('textbox', { name: 'Testo originale' }).fill(`Codice ${CF}.`);
    await save(page);
    const [first] = await listed();
    const item = items(page).first();

    // No, and a dialog with no answer scripted (which answers no), keep it.
    for (const answers of [[false], []]) {
      await server.dialog(answers);
      await server.platformLog();
      const answered = confirmAnswered(page);
      await item.getByRole('button', { name: 'Elimina' }).click();
      await expect.poll(async () => (await server.platformLog()).map((op) => op.cmd)).toEqual(['platform.confirm']);
      await answered;
      await settle(page);
      expect(calls.named('delete_stored_document')).toEqual([]);
      expect(await items(page).count()).toBe(1);
    }

    await server.dialog([true]);
    await server.platformLog();
    await item.getByRole('button', { name: 'Elimina' }).click();
    await page.getByText('Nessun documento salvato').waitFor();
    expect((await server.platformLog())[0]).toEqual({
      cmd: 'platform.confirm',
      args: { message: "Eliminare definitivamente questo documento? L'operazione non è annullabile." },
    });
    expect(calls.named('delete_stored_document')).toEqual([`{"id":"${first.id}"}`]);
    // The work stays on screen.
    expect(await page.getByRole('textbox', { name: 'Testo originale' }).inputValue()).toBe(`Codice ${CF}.`);

    await pastInstant(page, first.creato_il);
    await save(page);
    const [fresh] = await listed();
    expect(fresh.id).not.toBe(first.id);
    expect(fresh.creato_il > first.creato_il).toBe(true);
    await context.close();
  });

  test('stored forms: a check result without a leak member, a mapping without a session, an unreadable list', async () => {
    await clearArchive();
    const leak = { blocked: false, risk: 'Medio', residual_count: 0, findings_count: 1, findings: [] };
    await server.call('save_document', {
      doc: record({
        id: 'senza-leak',
        nome: 'Senza leak',
        esito_leak_json: JSON.stringify(leak),
        mapping_json: '{"session_id":null,"mapping_cifrato":"abc.def"}',
      }),
    });
    await server.call('save_document', {
      doc: record({ id: 'rotto', nome: 'Rotto', testo_originale: 'Altro testo', entita_json: '[{' }),
    });
    const { page, context, consoleLines } = await openApp(browser, server);
    const calls = recordCalls(page);
    await page.locator('[data-testid=doc-item][data-id=senza-leak] .doc-main').click();
    await page.getByTestId('protected-text').waitFor();
    // The whole object is the check result, kept but not shown as the state of this text; there is
    // no coverage, so no freshness call, and the text waits for a detection.
    await page.getByTestId('not-scanned-banner').waitFor();
    expect(await page.getByTestId('scan-bar').textContent()).not.toContain('Scansione da verificare');
    expect(calls.named('check_scan_freshness')).toEqual([]);
    expect(await page.getByTestId('release-refusal').textContent()).toBe(
      'Rileva di nuovo i dati sensibili prima di proteggere',
    );
    // Only a mapping and no session: the drawer opens, restoring stays disabled.
    await page.getByRole('button', { name: 'Ripristina risposta' }).click();
    const drawer = page.getByRole('dialog', { name: 'Ripristina risposta AI' });
    await drawer.getByRole('textbox').first().fill('Una risposta [CODICE_FISCALE_1]');
    expect(await drawer.getByRole('button', { name: 'Ripristina dati' }).isDisabled()).toBe(true);
    await drawer.getByRole('button', { name: 'Chiudi sessione' }).click();

    // An entity list that is not JSON: the message, and the work on screen stays as it was.
    await page.getByRole('textbox', { name: 'Testo originale' }).fill('Lavoro in corso');
    await page.locator('[data-testid=doc-item][data-id=rotto] .doc-main').click();
    await expect.poll(() => page.getByTestId('error-box').textContent()).toBe(
      "Errore durante l'apertura del documento salvato.",
    );
    expect(await page.getByRole('textbox', { name: 'Testo originale' }).inputValue()).toBe('Lavoro in corso');
    expect(await page.locator('.doc-item.active').getAttribute('data-id')).toBe('senza-leak');
    expect(await page.getByTestId('unsaved-note').count()).toBe(1);
    expect(consoleLines.some((l) => l.startsWith("error: Errore nell'apertura del documento salvato:"))).toBe(true);
    await shot(page, 'archive-05-unreadable');
    await context.close();
  });
});

describe('archive unavailable', () => {
  test('the save button is disabled, the note says so and the list stays empty', async () => {
    // A data folder that is a file: the store cannot open.
    const blocked = await startServer({
      prepare: (root) => {
        rmSync(join(root, 'data'), { recursive: true, force: true });
        writeFileSync(join(root, 'data'), 'x');
      },
    });
    try {
      const context = await browser.newContext({ extraHTTPHeaders: { 'X-Zandrelo-Token': blocked.token } });
      const page = await context.newPage();
      await page.goto(blocked.url);
      await page.getByTestId('storage-unavailable').waitFor();
      expect(await page.getByTestId('storage-unavailable').textContent()).toBe(
        'Archivio locale non disponibile: il lavoro non verrà salvato.',
      );
      await page.getByRole('textbox', { name: 'Testo originale' }).fill('Qualcosa da salvare');
      expect(await saveButton(page).isDisabled()).toBe(true);
      expect(await page.getByText('Nessun documento salvato').isVisible()).toBe(true);
      await shot(page, 'archive-06-unavailable');
      await context.close();
    } finally {
      await blocked.stop();
    }
  });
});
