import { stringifyJson } from '../ipc';
import type { Transport } from '../ipc/transport';
import { detectTransport } from '../ipc/transports';

// Platform operations of the window: file dialogs, the frameless window's
// controls, confirmation prompts, the clipboard and downloads. They travel
// over the same transport as the commands (bridge or development server),
// as `platform.*` names, but outside the command queue: moving the window
// must not wait behind a detection.

export interface DialogFilter {
  name: string;
  extensions: string[];
}

let transport: Transport | null = null;

/** Replaces the transport (unit tests). */
export function usePlatformTransport(next: Transport): void {
  transport = next;
}

async function call(name: string, args: Record<string, unknown> = {}): Promise<unknown> {
  transport ??= detectTransport();
  const answer = await transport.call(name, stringifyJson(args));
  if (!answer.ok) throw answer.body;
  return answer.body;
}

/** The dialog's answer as it came: a path, null when cancelled, or anything else. */
export function openFileDialog(filters: DialogFilter[]): Promise<unknown> {
  return call('platform.open_file', { filters });
}

export function saveFileDialog(defaultName: string, filters: DialogFilter[]): Promise<unknown> {
  return call('platform.save_file', { defaultName, filters });
}

/**
 * The paths of the files last dropped on the window: a page sees a dropped
 * file without its path, the window layer keeps it. A list, maybe empty.
 */
export function droppedFiles(): Promise<unknown> {
  return call('platform.dropped_files');
}

/** The native confirmation prompt; true only when the user consents. */
export async function confirmDialog(message: string): Promise<boolean> {
  return (await call('platform.confirm', { message })) === true;
}

// Window operations leave in the order the user made them (a double click on
// the drag region is drag, drag, maximise), each after the one before has
// answered, on a chain of their own that never waits for a command.
let windowOperations: Promise<unknown> = Promise.resolve();

function windowOperation(name: string): void {
  windowOperations = windowOperations
    .then(() => call(name))
    .catch((error) => console.error('Operazione della finestra non riuscita:', error));
}

export const minimizeWindow = () => windowOperation('platform.minimize');
export const toggleMaximizeWindow = () => windowOperation('platform.toggle_maximize');
export const closeWindow = () => windowOperation('platform.close');
export const startDragging = () => windowOperation('platform.start_dragging');

export async function writeClipboard(text: string): Promise<void> {
  if (!navigator.clipboard) throw new Error('Appunti non disponibili');
  await navigator.clipboard.writeText(text);
}

/** Saves a generated text through the web view's download. */
export function downloadText(fileName: string, text: string, type = 'text/plain'): void {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = fileName;
  a.rel = 'noopener';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}
