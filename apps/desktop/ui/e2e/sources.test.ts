import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openApp, shot, startServer, type Server } from './harness';
import { confirmAnswered, detect, navigate, recordCalls } from './steps';

// The dictionaries and vocabulary views through the real commands; the
// workspace notices their changes when it is shown again.

interface Voce {
  id: string;
  termine: string;
  alias: string[];
  attivo: boolean;
  creato_il: string;
  modificato_il: string;
  modalita: string;
  rilevamenti: number;
  provenienza: string;
  note: string | null;
  priorita: number;
}

/** Two packages signed with one fresh key; gives the key for --trusted-key. */
function signDictionaries(sign: string, folder: string, work: string): string {
  const key = join(work, 'publisher.pem');
  execFileSync(sign, ['keygen', key]);
  const packages = [
    { id: 'contratti', name: 'Contratti di prova', description: 'Numeri di contratto', patterns: [['nc', 'NumeroContratto', 'CT-\\d{5}']] },
    {
      id: 'pratiche',
      name: 'Pratiche di prova',
      description: '',
      patterns: [['np', 'NumeroPratica', 'PR-\\d{6}'], ['rg', 'NumeroProcedimento', 'RG-\\d{4}']],
    },
  ];
  for (const p of packages) {
    const manifest = join(work, `${p.id}.manifest.json`);
    const content = join(work, `${p.id}.json`);
    writeFileSync(
      manifest,
      JSON.stringify({
        versione_formato: 1, id: p.id, nome: p.name, versione: '2.1.0', lingua: 'it', settore: 'legale',
        pubblicato_il: '2026-01-15', app_minima: '0.1.0', canale: 'Stable', licenza: 'CC-BY-4.0', note: null,
      }),
    );
    writeFileSync(
      content,
      JSON.stringify({
        id: p.id, name: p.name, version: '2.1.0', language: 'it', description: p.description,
        patterns: p.patterns.map(([id, category, regex]) => ({ id, label: id, category, regex, confidence: 'High' })),
      }),
    );
    execFileSync(sign, ['pack', manifest, content, key, join(folder, `${p.id}.pkg.json`)]);
  }
  return execFileSync(sign, ['public-key', key], { encoding: 'utf8' }).trim();
}

let server: Server;
let browser: Browser;

beforeAll(async () => {
  const sign = process.env.ZANDRELO_SIGN;
  if (!sign) throw new Error('ZANDRELO_SIGN non impostato: il percorso di zandrelo-sign');
  server = await startServer({
    prepare: (root) => ['--trusted-key', signDictionaries(sign, join(root, 'dictionaries'), join(root, 'files'))],
    env: {
      ZANDRELO_NER_PYTHON: process.execPath,
      ZANDRELO_NER_SCRIPT: join(import.meta.dirname, 'fake-ner.mjs'),
    },
  });
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

const TEXT = 'Contratto CT-12345 della pratica PR-123456 per Orione Servizi.';

async function vocabulary(): Promise<Voce[]> {
  return ((await server.call('list_vocabulary')).body as { voci: Voce[] }).voci;
}

async function detectedWorkspace(page: Page) {
  await page.getByRole('textbox', { name: 'Testo originale' }).fill(TEXT);
  await detect(page);
  expect(await page.getByTestId('stale-banner').count()).toBe(0);
}

async function backToWorkspace(page: Page) {
  const fresh = page.waitForResponse((r) => r.url().endsWith('/ipc/check_scan_freshness'));
  await navigate(page, 'Workspace');
  await fresh;
}

describe('dictionaries view', () => {
  test('cards, summary, switching off and on, and the stale banner back in the workspace', async () => {
    const { page, context } = await openApp(browser, server);
    const calls = recordCalls(page);
    await detectedWorkspace(page);
    await navigate(page, 'Dizionari di settore');
    const cards = page.getByTestId('dictionary-card');
    await expect.poll(() => cards.count()).toBe(2);
    expect(await page.getByRole('heading', { level: 1 }).textContent()).toBe('Dizionari di settore');
    expect(await page.getByTestId('dictionaries-summary').textContent()).toBe('2 dizionari attivi — 3 pattern rilevati');
    expect(await cards.first().textContent()).toContain('Contratti di prova');
    expect(await cards.first().textContent()).toContain('Numeri di contratto');
    expect(await cards.first().locator('.source-card-meta').textContent()).toBe('Versione 2.1.0Lingua: it1 pattern');
    expect(await cards.nth(1).locator('.source-card-text').count()).toBe(0);
    await shot(page, 'dictionaries-01-both');

    await cards.first().getByRole('checkbox', { name: 'Attivo' }).click();
    await expect.poll(() => page.getByTestId('dictionaries-summary').textContent()).toBe(
      '1 dizionari attivi — 2 pattern rilevati',
    );
    expect(calls.named('set_active_dictionaries')).toEqual(['{"ids":["pratiche"]}']);
    expect(await cards.first().getByRole('checkbox').isChecked()).toBe(false);
    expect(await cards.nth(1).getByRole('checkbox').isChecked()).toBe(true);
    await shot(page, 'dictionaries-02-one-off');

    await backToWorkspace(page);
    await page.getByTestId('stale-banner').waitFor();

    // Switched on again: the active set matches the scan, the banner goes.
    await navigate(page, 'Dizionari di settore');
    await cards.first().getByRole('checkbox', { name: 'Attivo' }).click();
    await expect.poll(() => calls.named('set_active_dictionaries').at(-1)).toBe('{"ids":["contratti","pratiche"]}');
    await expect.poll(() => cards.first().getByRole('checkbox').isChecked()).toBe(true);
    await backToWorkspace(page);
    await page.getByTestId('stale-banner').waitFor({ state: 'detached' });
    await context.close();
  });

  test('one switch at a time: the next waits for the answer of the one before', async () => {
    const { page, context } = await openApp(browser, server);
    let release = () => {};
    const held = new Promise<void>((r) => (release = r));
    await page.route('**/ipc/set_active_dictionaries', async (route) => {
      await held;
      await route.continue();
    });
    await navigate(page, 'Dizionari di settore');
    const cards = page.getByTestId('dictionary-card');
    await expect.poll(() => cards.count()).toBe(2);
    await cards.first().getByRole('checkbox').click();
    expect(await cards.nth(1).getByRole('checkbox').isDisabled()).toBe(true);
    release();
    await expect.poll(() => cards.nth(1).getByRole('checkbox').isDisabled()).toBe(false);
    await cards.first().getByRole('checkbox').click();
    await expect.poll(() => page.getByTestId('dictionaries-summary').textContent()).toBe(
      '2 dizionari attivi — 3 pattern rilevati',
    );
    await context.close();
  });

  test.each([
    ['list_dictionaries', 'Impossibile caricare i dizionari disponibili.', 'Errore nel caricamento dei dizionari:'],
    ['set_active_dictionaries', 'Impossibile aggiornare lo stato del dizionario.', 'Errore nel cambio stato del dizionario pratiche:'],
  ])('a failed %s shows only its message', async (command, message, prefix) => {
    const { page, context, consoleLines } = await openApp(browser, server);
    await page.route(`**/ipc/${command}`, (route) => route.fulfill({ status: 500, body: 'guasto' }));
    await navigate(page, 'Dizionari di settore');
    if (command === 'set_active_dictionaries') {
      await page.getByTestId('dictionary-card').nth(1).getByRole('checkbox').click();
    }
    await page.getByTestId('dictionaries-error').waitFor();
    expect(await page.locator('.view').textContent()).toBe(message);
    expect(consoleLines.some((l) => l.startsWith(`error: ${prefix}`))).toBe(true);
    await context.close();
  });
});

describe('vocabulary view', () => {
  const card = (page: Page, term: string) => page.getByTestId('term-card').filter({ hasText: term });
  const dialog = (page: Page, title: string) => page.getByRole('dialog', { name: title });

  test('empty, add, refusals in the dialog, search, enable, edit keeping every field, delete on a yes', async () => {
    const { page, context } = await openApp(browser, server);
    const calls = recordCalls(page);
    await detectedWorkspace(page);
    await navigate(page, 'Vocabolario personale');
    await page.getByText('Il vocabolario è vuoto').waitFor();
    expect(await page.getByText('I termini che aggiungi restano cifrati su questo dispositivo e non lasciano mai il computer.').isVisible()).toBe(true);
    expect(await page.getByTestId('vocabulary-summary').textContent()).toBe('0 attivi su 0');
    await shot(page, 'vocabulary-01-empty');

    // A blank term is refused by the form, nothing is sent.
    await page.getByRole('button', { name: 'Nuovo termine' }).click();
    let form = dialog(page, 'Nuovo termine');
    expect(await form.getByRole('combobox').first().inputValue()).toBe('Azienda');
    expect(await form.getByRole('spinbutton').inputValue()).toBe('10');
    expect(await form.getByRole('checkbox', { name: 'Solo parola intera' }).isChecked()).toBe(true);
    await form.getByRole('button', { name: 'Nuovo termine' }).click();
    expect(await form.getByTestId('vocabulary-error').textContent()).toBe('Il termine è obbligatorio.');
    expect(calls.named('add_vocabulary_term')).toEqual([]);

    // Priority emptied: 0 is sent.
    await form.getByPlaceholder('Termine').fill('  Acme Servizi ');
    await form.getByPlaceholder('es. Mario Rossi, M. Rossi').fill('ACME, Acme S.r.l., ');
    await form.getByRole('spinbutton').fill('');
    await form.getByRole('button', { name: 'Nuovo termine' }).click();
    await card(page, 'Acme Servizi').waitFor();
    expect(await form.count()).toBe(0);
    expect(JSON.parse(calls.named('add_vocabulary_term')[0])).toEqual({
      voce: {
        termine: 'Acme Servizi',
        alias: ['ACME', 'Acme S.r.l.'],
        categoria: 'Azienda',
        lingua: 'it',
        priorita: 0,
        note: null,
        parola_intera: true,
        provenienza: 'Manuale',
      },
    });
    expect(await page.getByTestId('vocabulary-error').count()).toBe(0);
    expect(await card(page, 'Acme Servizi').textContent()).toContain('Alias: ACME, Acme S.r.l.');
    expect(await card(page, 'Acme Servizi').locator('.source-card-meta').textContent()).toBe(
      'Categoria: AziendaLingua: itPriorità: 0Provenienza: Manualerilevamenti: 0',
    );

    // A term whose normalised form is another entry's alias: the back end's message, the dialog stays.
    await page.getByRole('button', { name: 'Nuovo termine' }).click();
    form = dialog(page, 'Nuovo termine');
    await form.getByPlaceholder('Termine').fill('acme s.r.l.');
    await form.getByRole('combobox').first().selectOption('NomeCompleto');
    await form.getByRole('button', { name: 'Nuovo termine' }).click();
    await expect.poll(() => form.getByTestId('vocabulary-error').textContent()).toContain('già presente nel vocabolario');
    await shot(page, 'vocabulary-02-duplicate');
    await form.getByRole('button', { name: 'Annulla' }).click();
    expect(await page.getByTestId('vocabulary-error').textContent()).toContain('già presente');

    await page.getByRole('button', { name: 'Nuovo termine' }).click();
    form = dialog(page, 'Nuovo termine');
    await form.getByPlaceholder('Termine').fill('Studio Bianchi');
    await form.getByLabel('Note').fill('Consulente del lavoro');
    await form.getByRole('button', { name: 'Nuovo termine' }).click();
    await card(page, 'Studio Bianchi').waitFor();
    // A successful save clears the error line.
    expect(await page.getByTestId('vocabulary-error').count()).toBe(0);
    expect(await page.getByTestId('vocabulary-summary').textContent()).toBe('2 attivi su 2');

    // Search: a lower-case fragment of an alias; spaces only show every entry.
    const search = page.getByRole('searchbox', { name: 'Cerca fra i termini' });
    await search.fill('s.r.l');
    expect(await page.getByTestId('term-card').count()).toBe(1);
    await search.fill('consulente');
    expect(await page.getByTestId('term-card').allTextContents()).toEqual([expect.stringContaining('Studio Bianchi')]);
    await search.fill('   ');
    expect(await page.getByTestId('term-card').count()).toBe(2);
    await search.fill('nessuno');
    await page.getByText('Il vocabolario è vuoto').waitFor();
    await search.fill('');

    // Switching an entry off: drawn faded, counted out.
    await card(page, 'Acme Servizi').getByRole('checkbox', { name: 'Attivo' }).click();
    await expect.poll(() => page.getByTestId('vocabulary-summary').textContent()).toBe('1 attivo su 2');
    expect(await card(page, 'Acme Servizi').getAttribute('class')).toContain('disabled');
    expect(calls.named('set_vocabulary_term_enabled')).toHaveLength(1);
    const before = (await vocabulary()).find((v) => v.termine === 'Acme Servizi')!;
    expect(before.attivo).toBe(false);

    // The edit: the form's values over the whole listed entry, then the list again.
    await card(page, 'Acme Servizi').getByRole('button', { name: 'Modifica' }).click();
    form = dialog(page, 'Modifica');
    expect(await form.getByPlaceholder('Termine').inputValue()).toBe('Acme Servizi');
    expect(await form.getByPlaceholder('es. Mario Rossi, M. Rossi').inputValue()).toBe('ACME, Acme S.r.l.');
    expect(await form.getByLabel('Note').inputValue()).toBe('');
    await form.getByPlaceholder('Termine').fill('Acme Group');
    await form.getByRole('spinbutton').fill('25');
    await form.getByLabel('Note').fill('Cliente storico');
    await shot(page, 'vocabulary-03-edit');
    const listedAgain = calls.named('list_vocabulary').length;
    await form.getByRole('button', { name: 'Salva' }).click();
    await card(page, 'Acme Group').waitFor();
    const sent = JSON.parse(calls.named('update_vocabulary_term')[0]).voce as Voce;
    expect(Object.keys(sent)).toEqual([
      'id', 'termine', 'alias', 'categoria', 'lingua', 'priorita', 'note', 'attivo',
      'creato_il', 'modificato_il', 'provenienza', 'modalita', 'parola_intera', 'rilevamenti',
    ]);
    expect(sent).toMatchObject({ ...before, termine: 'Acme Group', priorita: 25, note: 'Cliente storico' });
    expect(calls.named('list_vocabulary').length).toBe(listedAgain + 1);
    const after = (await vocabulary()).find((v) => v.id === before.id)!;
    expect(after).toMatchObject({
      termine: 'Acme Group',
      attivo: false,
      creato_il: before.creato_il,
      modalita: before.modalita,
      rilevamenti: before.rilevamenti,
      provenienza: 'Manuale',
      note: 'Cliente storico',
      priorita: 25,
    });
    expect(await card(page, 'Acme Group').getAttribute('class')).toContain('disabled');
    expect(await card(page, 'Acme Group').getByRole('checkbox').isChecked()).toBe(false);

    // Delete: no keeps it; yes removes it.
    await server.dialog([false]);
    const answered = confirmAnswered(page);
    await card(page, 'Studio Bianchi').getByRole('button', { name: 'Elimina' }).click();
    await answered;
    // A refused deletion sends nothing; the list read again after it still holds the term.
    const reread = page.waitForResponse((r) => r.url().endsWith('/ipc/list_vocabulary'));
    await navigate(page, 'Workspace');
    await navigate(page, 'Vocabolario personale');
    await reread;
    expect(calls.named('delete_vocabulary_term')).toEqual([]);
    expect(await card(page, 'Studio Bianchi').count()).toBe(1);
    await server.platformLog();
    await server.dialog([true]);
    await card(page, 'Studio Bianchi').getByRole('button', { name: 'Elimina' }).click();
    await card(page, 'Studio Bianchi').waitFor({ state: 'detached' });
    expect((await server.platformLog()).map((op) => op.args)).toEqual([{ message: 'Eliminare questo termine dal vocabolario?' }]);
    expect((await vocabulary()).map((v) => v.termine)).toEqual(['Acme Group']);
    await shot(page, 'vocabulary-04-list');

    // Switched on again: one enabled entry where the scan counted none.
    await card(page, 'Acme Group').getByRole('checkbox', { name: 'Attivo' }).click();
    await expect.poll(() => page.getByTestId('vocabulary-summary').textContent()).toBe('1 attivo su 1');
    await backToWorkspace(page);
    await page.getByTestId('stale-banner').waitFor();
    await context.close();
  });

  test('import: suggestions, selection order, a failure midway, and Annulla', async () => {
    const { page, context } = await openApp(browser, server);
    const calls = recordCalls(page);
    await navigate(page, 'Vocabolario personale');
    await page.getByTestId('vocabulary-summary').waitFor();
    const count = (await vocabulary()).length;
    await page.getByRole('button', { name: 'Importa' }).click();
    const dlg = dialog(page, 'Importa');
    const analyse = dlg.getByRole('button', { name: 'Analizza' });
    expect(await analyse.isDisabled()).toBe(true);
    const area = dlg.getByRole('textbox', { name: 'Incolla qui un testo: Zandrelo proporrà i termini candidati' });
    expect(await dlg.getByRole('spinbutton').inputValue()).toBe('50');

    await area.fill('tutto in minuscolo, niente da proporre.');
    await analyse.click();
    await dlg.getByText('Nessun candidato: i termini proposti escludono le parole di uso comune e quelli già presenti.').waitFor();

    await area.fill('Riunione con Orione, poi Vega; infine Sirio. Ancora Orione.');
    await analyse.click();
    const list = dlg.getByTestId('suggestions');
    await list.waitFor();
    expect(JSON.parse(calls.named('suggest_vocabulary_terms').at(-1)!)).toEqual({
      text: 'Riunione con Orione, poi Vega; infine Sirio. Ancora Orione.',
      max: 50,
    });
    expect(await list.locator('li').allTextContents()).toEqual([
      'Orione(2)',
      'Ancora(1)',
      'Ancora Orione(1)',
      'Riunione(1)',
      'Sirio(1)',
      'Vega(1)',
    ]);
    const add = dlg.getByRole('button', { name: 'Aggiungi selezionati' });
    expect(await add.isDisabled()).toBe(true);
    for (const term of ['Vega', 'Sirio', 'Orione']) await list.getByRole('checkbox', { name: new RegExp(`^${term}`) }).check();
    expect(await dlg.getByTestId('selected-count').textContent()).toBe('3 selezionati');
    await shot(page, 'vocabulary-05-import');

    // Sirio appears in the vocabulary meanwhile: Vega is added, Sirio refused, Orione never sent.
    expect((await server.call('add_vocabulary_term', {
      voce: { termine: 'Sirio', alias: [], categoria: 'Azienda', lingua: 'it', priorita: 1, note: null, parola_intera: true, provenienza: 'Manuale' },
    })).ok).toBe(true);
    await add.click();
    await expect.poll(() => dlg.getByTestId('vocabulary-error').textContent()).toBe(
      "Errore durante l'aggiunta dei termini selezionati.",
    );
    const sentTerms = calls.named('add_vocabulary_term').map((b) => JSON.parse(b).voce);
    expect(sentTerms.map((v) => v.termine)).toEqual(['Vega', 'Sirio']);
    expect(sentTerms[0]).toEqual({
      termine: 'Vega', alias: [], categoria: 'Azienda', lingua: 'it', priorita: 10,
      note: null, parola_intera: true, provenienza: 'ImportTxt',
    });
    // The selection and suggestions stay; the list shows Vega only once the view is shown again.
    expect(await dlg.getByTestId('selected-count').textContent()).toBe('3 selezionati');
    await dlg.getByRole('button', { name: 'Annulla' }).click();
    expect(await dlg.count()).toBe(0);
    expect(await card(page, 'Vega').count()).toBe(0);
    expect((await vocabulary()).length).toBe(count + 2);
    await navigate(page, 'Workspace');
    await navigate(page, 'Vocabolario personale');
    await card(page, 'Vega').waitFor();
    expect(await card(page, 'Vega').textContent()).toContain('Provenienza: ImportTxt');

    // All succeed: the answers are appended, selection and suggestions emptied.
    await page.getByRole('button', { name: 'Importa' }).click();
    await area.fill('Incontro con Andromeda e Cassiopea.');
    await analyse.click();
    await list.waitFor();
    await list.getByRole('checkbox', { name: /^Cassiopea/ }).check();
    await list.getByRole('checkbox', { name: /^Andromeda/ }).check();
    await add.click();
    await list.waitFor({ state: 'detached' });
    expect(
      calls
        .named('add_vocabulary_term')
        .slice(-2)
        .map((b) => JSON.parse(b).voce.termine),
    ).toEqual(['Cassiopea', 'Andromeda']);
    await dlg.getByRole('button', { name: 'Annulla' }).click();
    await card(page, 'Cassiopea').waitFor();
    await card(page, 'Andromeda').waitFor();
    await context.close();
  });
});
