import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { signTestDictionary } from './fixtures';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';

// One development server with its own temporary folders, and one Chromium
// (Debian's, never a downloaded one) whose context carries the token.

export interface Server {
  url: string;
  token: string;
  root: string;
  process: ChildProcess;
  /** Scripts the answers of the next dialogs (paths, null, true/false). */
  dialog(answers: unknown[]): Promise<void>;
  /** Calls a command directly, as another view would. */
  call(command: string, args?: unknown): Promise<{ ok: boolean; body: unknown }>;
  /** The platform operations received since the last call. */
  platformLog(): Promise<Array<{ cmd: string; args: unknown }>>;
  stop(): Promise<void>;
}

export interface ServerOptions {
  env?: Record<string, string>;
  /** Fills the folders before the server starts; gives extra arguments. */
  prepare?: (root: string) => string[] | void;
}

export function devserverCommand(): string[] {
  const command = process.env.ZANDRELO_DEVSERVER;
  if (!command) throw new Error('ZANDRELO_DEVSERVER non impostato: il percorso di zandrelo-devserver');
  return command.split(' ').filter(Boolean);
}

export async function startServer(options: ServerOptions = {}): Promise<Server> {
  const root = mkdtempSync(join(tmpdir(), 'zandrelo-e2e-'));
  for (const dir of ['data', 'xdg', 'dictionaries', 'files']) mkdirSync(join(root, dir), { recursive: true });
  const extra = options.prepare?.(root) ?? [];
  const [program, ...args] = [...devserverCommand(), ...extra];
  const child = spawn(program, args, {
    env: {
      ...process.env,
      ZANDRELO_DATA_DIR: join(root, 'data'),
      XDG_DATA_HOME: join(root, 'xdg'),
      ZANDRELO_DICTIONARIES_DIR: join(root, 'dictionaries'),
      ...options.env,
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  child.stderr!.on('data', (chunk) => (stderr += chunk));
  const line = await new Promise<string>((resolve, reject) => {
    const lines = createInterface({ input: child.stdout! });
    const timer = setTimeout(() => reject(new Error(`devserver non pronto: ${stderr}`)), 30_000);
    lines.once('line', (l) => {
      clearTimeout(timer);
      resolve(l);
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`devserver uscito (${code}): ${stderr}`));
    });
  });
  const [url, token] = line.trim().split(' ');
  const post = async (path: string, body: unknown) => {
    const response = await fetch(new URL(path, url), {
      method: 'POST',
      headers: { 'X-Zandrelo-Token': token, 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
    });
    if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
    return (await response.json()) as { ok: boolean; body: unknown };
  };
  return {
    url,
    token,
    root,
    process: child,
    async dialog(answers) {
      await post('/test/dialog', { answers });
    },
    call: (command, args = {}) => post(`/ipc/${command}`, args),
    async platformLog() {
      return (await post('/test/platform', {})).body as Array<{ cmd: string; args: unknown }>;
    },
    async stop() {
      if (child.exitCode === null) {
        const exited = new Promise((r) => child.once('exit', r));
        child.kill('SIGTERM');
        await exited;
      }
      rmSync(root, { recursive: true, force: true });
    },
  };
}

// Playwright gives every launch a fresh temporary profile (--user-data-dir).
const here = import.meta.dirname;

/**
 * The server of the browser tests: a dictionary signed with a fresh test key
 * (trusted by this server only) and the stand-in name recogniser.
 */
export async function startE2eServer(env: Record<string, string> = {}): Promise<Server> {
  const sign = process.env.ZANDRELO_SIGN;
  if (!sign) throw new Error('ZANDRELO_SIGN non impostato: il percorso di zandrelo-sign');
  return startServer({
    prepare: (root) => ['--trusted-key', signTestDictionary(sign, join(root, 'dictionaries'), join(root, 'files'))],
    env: {
      ZANDRELO_NER_PYTHON: process.execPath,
      ZANDRELO_NER_SCRIPT: join(here, 'fake-ner.mjs'),
      ...env,
    },
  });
}

export async function launchBrowser(): Promise<Browser> {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--disable-quic',
    ],
  });
}

export async function openApp(
  browser: Browser,
  server: Server,
  options: { colorScheme?: 'light' | 'dark'; clock?: boolean } = {},
): Promise<{ context: BrowserContext; page: Page; consoleLines: string[] }> {
  const context = await browser.newContext({
    extraHTTPHeaders: { 'X-Zandrelo-Token': server.token },
    viewport: { width: 1440, height: 900 },
    colorScheme: options.colorScheme ?? 'dark',
    acceptDownloads: true,
  });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(server.url).origin });
  const page = await context.newPage();
  if (options.clock) await page.clock.install();
  const consoleLines: string[] = [];
  page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await page.goto(server.url);
  await page.getByRole('button', { name: /Rileva dati sensibili|Detect sensitive data/ }).waitFor();
  return { context, page, consoleLines };
}

/** Screenshots go to e2e-output/ for a person to look at. */
export async function shot(page: Page, name: string): Promise<void> {
  const dir = join(import.meta.dirname, '..', 'e2e-output');
  mkdirSync(dir, { recursive: true });
  await page.screenshot({ path: join(dir, `${name}.png`) });
}
