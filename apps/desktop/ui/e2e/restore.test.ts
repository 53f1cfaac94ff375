import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, openApp, shot, startE2eServer, startServer, type Server } from './harness';
import { CF, confirmPending, detect, loadFile, protect, recordCalls } from './steps';

// The restore drawer through the real restore_response: complete, partial
// and altered answers, the download, and the outcomes that arrive as a status.

const EMAIL = 'mario.rossi@example.it';
const TEXT = `Il signor Mario Rossi, codice fiscale ${CF}, scrive da ${EMAIL}.`;

let server: Server;
let browser: Browser;

beforeAll(async () => {
  server = await startE2eServer();
  browser = await launchBrowser();
  writeFileSync(join(server.root, 'files', 'lettera.txt'), TEXT);
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

async function protectedPage() {
  const opened = await openApp(browser, server);
  await loadFile(opened.page, server, 'lettera.txt');
  await detect(opened.page);
  await confirmPending(opened.page);
  await protect(opened.page);
  const protectedText = (await opened.page.getByTestId('protected-text').textContent()) ?? '';
  return { ...opened, protectedText };
}

function drawerOf(page: Page) {
  return page.getByRole('dialog', { name: 'Ripristina risposta AI' });
}

async function openDrawer(page: Page) {
  await page.getByRole('button', { name: 'Ripristina risposta' }).click();
  return drawerOf(page);
}

async function restore(page: Page, answer: string) {
  const drawer = drawerOf(page);
  await drawer.getByRole('textbox', { name: 'Risposta AI con segnaposto' }).fill(answer);
  const done = page.waitForResponse((r) => r.url().endsWith('/ipc/restore_response'));
  await drawer.getByRole('button', { name: 'Ripristina dati' }).click();
  await done;
  await drawer.getByTestId('restore-banner').waitFor();
}

describe('restore drawer', () => {
  test('every placeholder kept: complete, the copy and the download "risposta_ripristinata.txt"', async () => {
    const { page, context, protectedText } = await protectedPage();
    const placeholders = protectedText.match(/\[[A-Z_]+_\d+\]/g) ?? [];
    expect(placeholders.length).toBeGreaterThanOrEqual(3);
    const calls = recordCalls(page);
    const drawer = await openDrawer(page);
    const button = drawer.getByRole('button', { name: 'Ripristina dati' });
    expect(await button.isDisabled()).toBe(true);
    await drawer.getByRole('textbox', { name: 'Risposta AI con segnaposto' }).fill('  \n ');
    expect(await button.isDisabled()).toBe(true);
    expect(await drawer.getByRole('textbox', { name: 'Risposta AI con segnaposto' }).getAttribute('placeholder')).toBe(
      'Incolla qui la risposta ricevuta dal sistema AI...',
    );

    const answer = `Riassunto:\n${protectedText}\n`;
    await restore(page, answer);
    const banner = drawer.getByTestId('restore-banner');
    expect(await banner.locator('.restore-banner-heading').textContent()).toBe('Ripristino completo');
    expect(await banner.textContent()).toContain('Tutti i segnaposto sono stati ripristinati correttamente.');
    const n = new Set(placeholders).size;
    expect(await banner.getByTestId('restore-counts').textContent()).toBe(`Segnaposto ripristinati: ${n} / ${n}`);
    expect(await banner.getByTestId('missing-placeholders').count()).toBe(0);
    // The text goes as typed, untrimmed, with the session and the mapping.
    const sent = JSON.parse(calls.named('restore_response')[0]) as Record<string, unknown>;
    expect(Object.keys(sent)).toEqual(['responseText', 'sessionId', 'mappingCifrato']);
    expect(sent.responseText).toBe(answer);
    expect(typeof sent.sessionId).toBe('string');
    expect(typeof sent.mappingCifrato).toBe('string');

    const output = drawer.getByRole('textbox', { name: 'Risposta ripristinata' });
    expect(await output.inputValue()).toBe(`Riassunto:\n${TEXT}\n`);
    expect(await output.getAttribute('readonly')).not.toBeNull();
    await shot(page, 'restore-01-complete');

    await drawer.getByRole('button', { name: 'Copia risultato' }).click();
    await expect.poll(() => page.evaluate(() => navigator.clipboard.readText())).toBe(`Riassunto:\n${TEXT}\n`);

    const download = page.waitForEvent('download');
    await drawer.getByRole('button', { name: 'Esporta risultato' }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe('risposta_ripristinata.txt');
    const target = join(server.root, 'files', 'scaricato.txt');
    await file.saveAs(target);
    expect(readFileSync(target, 'utf8')).toBe(`Riassunto:\n${TEXT}\n`);

    // Closing forgets the text and the result; the session stays for a later restore.
    await drawer.getByRole('button', { name: 'Chiudi', exact: true }).click();
    await openDrawer(page);
    expect(await drawer.getByRole('textbox', { name: 'Risposta AI con segnaposto' }).inputValue()).toBe('');
    expect(await drawer.getByTestId('restore-banner').count()).toBe(0);
    await page.getByTestId('restore-backdrop').click({ position: { x: 10, y: 10 } });
    expect(await drawer.count()).toBe(0);
    expect(calls.named('discard_session')).toEqual([]);
    await context.close();
  });

  test('an answer as an assistant writes it: altered and invented placeholders first, the uncited ones apart', async () => {
    const { page, context, protectedText } = await protectedPage();
    const [person, cf, email] = ['[PERSONA_1]', '[CODICE_FISCALE_1]', '[EMAIL_1]'];
    for (const p of [person, cf, email]) expect(protectedText).toContain(p);
    // A markdown list with a bold name, the codice fiscale in lower case and
    // markdown-escaped, one placeholder invented, the e-mail never cited.
    const answer = [
      'Ecco il riepilogo:',
      '',
      `- **${person}** è il mittente;`,
      '- il suo codice fiscale è \\[codice\\_fiscale\\_1\\];',
      '- va avvisato anche [PERSONA_9] entro lunedì.',
    ].join('\n');
    await openDrawer(page);
    await restore(page, answer);
    const drawer = drawerOf(page);
    const banner = drawer.getByTestId('restore-banner');
    expect(await banner.locator('.restore-banner-heading').textContent()).toBe('Ripristino da controllare');
    expect(await banner.getByTestId('restore-counts').textContent()).toBe('Segnaposto ripristinati: 2 / 3');
    const altered = banner.getByTestId('altered-placeholders');
    expect(await altered.textContent()).toContain('Segnaposto alterati (comunque ripristinati)');
    expect(await altered.locator('.restore-flagged-text').allTextContents()).toEqual(['\\[codice\\_fiscale\\_1\\]']);
    expect(await altered.locator('.restore-flagged-context').textContent()).toContain('il suo codice fiscale è');
    const unknown = banner.getByTestId('unknown-placeholders');
    expect(await unknown.locator('.restore-flagged-text').allTextContents()).toEqual(['[PERSONA_9]']);
    expect(await unknown.locator('.restore-flagged-context').textContent()).toBe('- va avvisato anche [PERSONA_9] entro lunedì.');
    // What the answer did not cite is information, collapsed.
    const notCited = banner.getByTestId('missing-placeholders');
    expect(await notCited.locator('summary').textContent()).toBe('Non citati nella risposta: 1');
    expect(await notCited.locator('li').isVisible()).toBe(false);
    await notCited.locator('summary').click();
    expect(await notCited.locator('li').allTextContents()).toEqual([email]);

    const restored = await drawer.getByRole('textbox', { name: 'Risposta ripristinata' }).inputValue();
    expect(restored).toContain('- **Mario Rossi** è il mittente;');
    expect(restored).toContain(`il suo codice fiscale è ${CF};`);
    expect(restored).toContain('[PERSONA_9]');
    await shot(page, 'restore-02-to-check');
    await context.close();
  });

  test('a failed call shows the error banner, in English too', async () => {
    const { page, context, consoleLines } = await protectedPage();
    await page.route('**/ipc/restore_response', (route) => route.fulfill({ status: 500, body: 'guasto' }));
    await openDrawer(page);
    await restore(page, 'Risposta [CODICE_FISCALE_1]');
    const banner = drawerOf(page).getByTestId('restore-banner');
    expect(await banner.locator('.restore-banner-heading').textContent()).toBe('Errore');
    expect(await banner.textContent()).toContain('Errore imprevisto durante il ripristino.');
    expect(await drawerOf(page).getByRole('textbox', { name: 'Risposta ripristinata' }).count()).toBe(0);
    expect(consoleLines.some((l) => l.startsWith('error: Errore durante il ripristino:'))).toBe(true);

    await page.getByTestId('restore-backdrop').click({ position: { x: 10, y: 10 } });
    await page.getByTestId('language-selector').click();
    await page.getByRole('menuitem', { name: 'English (EN)' }).click();
    await page.getByRole('button', { name: 'Restore response' }).click();
    const drawer = page.getByRole('dialog', { name: 'Restore AI response' });
    await drawer.getByRole('textbox').first().fill('Answer [CODICE_FISCALE_1]');
    await drawer.getByRole('button', { name: 'Restore data' }).click();
    const english = drawer.getByTestId('restore-banner');
    await english.waitFor();
    expect(await english.locator('.restore-banner-heading').textContent()).toBe('Error');
    expect(await english.textContent()).toContain('Unexpected error while restoring.');
    await shot(page, 'restore-03-failed-english');
    await context.close();
  });

  test('a mapping encrypted on another computer answers "decryption_error"', async () => {
    // Protect on this server, then open the stored work on a second one with its own key.
    const { page, context } = await protectedPage();
    await page.getByRole('button', { name: 'Salva documento' }).click();
    await expect.poll(async () => ((await server.call('list_documents')).body as unknown[]).length).toBeGreaterThan(0);
    const [{ id }] = (await server.call('list_documents')).body as Array<{ id: string }>;
    const doc = (await server.call('open_stored_document', { id })).body as Record<string, unknown>;
    await context.close();

    const other = await startServer();
    try {
      expect((await other.call('save_document', { doc })).ok).toBe(true);
      const opened = await openApp(browser, other);
      await opened.page.locator('[data-testid=doc-item] .doc-main').first().click();
      await opened.page.getByTestId('protected-text').waitFor();
      await openDrawer(opened.page);
      await restore(opened.page, 'Risposta [CODICE_FISCALE_1]');
      const banner = drawerOf(opened.page).getByTestId('restore-banner');
      expect(await banner.locator('.restore-banner-heading').textContent()).toBe(
        'Questi dati di ripristino sono stati cifrati con una chiave diversa da quella di questo dispositivo. Il ripristino è possibile solo sul computer che ha protetto il documento.',
      );
      expect(await banner.getAttribute('class')).toContain('restore-error');
      expect(await drawerOf(opened.page).getByRole('textbox', { name: 'Risposta ripristinata' }).count()).toBe(0);
      await shot(opened.page, 'restore-04-other-key');
      await opened.context.close();
    } finally {
      await other.stop();
    }
  });
});
