import { join } from 'node:path';
import { expect } from 'vitest';
import type { Locator, Page, Request } from 'playwright-core';
import type { Server } from './harness';

// The user's steps on the workspace, shared by the archive, restore,
// sources and whole-road browser tests.

export const CF = 'RSSMRA85T10A562S';

export async function loadFile(page: Page, server: Server, name: string): Promise<void> {
  await server.dialog([join(server.root, 'files', name)]);
  await page.getByTestId('upload-area').click();
  await expect.poll(() => page.getByTestId('upload-area').textContent()).toContain(name);
}

export async function detect(page: Page): Promise<void> {
  const answer = page.waitForResponse((r) => r.url().endsWith('/ipc/detect_entities'));
  await page.getByRole('button', { name: 'Rileva dati sensibili' }).click();
  await answer;
  await page.getByTestId('highlighted-text').waitFor();
}

export async function openDetails(page: Page) {
  await page.getByRole('button', { name: 'Vedi elementi scansionati' }).click();
  const drawer = page.getByRole('dialog', { name: 'Elementi scansionati' });
  if (await drawer.getByRole('button', { name: 'Mostra dettagli' }).isVisible())
    await drawer.getByRole('button', { name: 'Mostra dettagli' }).click();
  return drawer;
}

export async function closeDetails(page: Page): Promise<void> {
  await page.getByTestId('drawer-backdrop').click({ position: { x: 10, y: 10 } });
}

/** The review table's rows of entities (its header row left out). */
export function bodyRows(table: Locator): Locator {
  return table.getByRole('row').filter({ hasNot: table.page().getByRole('columnheader') });
}

/** Confirms every pending item, so that protection may run. */
export async function confirmPending(page: Page): Promise<void> {
  if (!(await page.getByTestId('critical-warning').isVisible())) return;
  const drawer = await openDetails(page);
  await drawer.getByRole('button', { name: 'Da rivedere' }).click();
  for (const row of await bodyRows(drawer).all()) {
    await row.getByRole('button', { name: 'Conferma' }).click();
  }
  await drawer.getByRole('button', { name: 'Tutte' }).click();
  await closeDetails(page);
  await page.getByTestId('critical-warning').waitFor({ state: 'detached' });
}

/** Protects the text and waits for the final check's answer. */
export async function protect(page: Page): Promise<void> {
  const checked = page.waitForResponse((r) => r.url().endsWith('/ipc/scan_leak'));
  await page.getByRole('button', { name: 'Proteggi testo' }).click();
  await checked;
  await page.getByTestId('protected-text').waitFor();
}

export async function gate(page: Page): Promise<{ copy: boolean; export: boolean }> {
  return {
    copy: await page.getByRole('button', { name: 'Copia testo protetto' }).isEnabled(),
    export: await page.getByRole('button', { name: /^Esporta/ }).isEnabled(),
  };
}

export async function navigate(page: Page, label: string): Promise<void> {
  await page.getByRole('navigation').getByRole('button', { name: label, exact: true }).click();
}

/**
 * Waits until every command the page asked before now has been answered:
 * commands leave one after another, and coming back to the workspace asks
 * for the document list, which then comes last.
 */
export async function settle(page: Page): Promise<void> {
  await navigate(page, 'Dizionari di settore');
  const listed = page.waitForResponse((r) => r.url().endsWith('/ipc/list_documents'));
  await navigate(page, 'Workspace');
  await listed;
}

/** Waits for the page's clock to pass a stored time, so that a later save is stamped later. */
export async function pastInstant(page: Page, iso: string): Promise<void> {
  await expect.poll(() => page.evaluate(() => Date.now())).toBeGreaterThan(Date.parse(iso));
}

/** Waits for the answer to the next native confirmation the page asks. */
export function confirmAnswered(page: Page): Promise<unknown> {
  return page.waitForResponse((r) => r.url().endsWith('/ipc/platform.confirm'));
}

/** Records the command calls the page makes, by name, with their argument texts. */
export function recordCalls(page: Page): { calls: Array<{ command: string; body: string }>; named: (c: string) => string[] } {
  const calls: Array<{ command: string; body: string }> = [];
  page.on('request', (r: Request) => {
    const m = /\/ipc\/([^/?]+)$/.exec(r.url());
    if (m && r.method() === 'POST') calls.push({ command: decodeURIComponent(m[1]), body: r.postData() ?? '' });
  });
  return { calls, named: (c) => calls.filter((x) => x.command === c).map((x) => x.body) };
}
