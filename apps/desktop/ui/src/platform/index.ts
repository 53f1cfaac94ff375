import { detectPlatformTransport } from './transports';

// Platform operations of the window: file dialogs, the frameless window's
// controls, the clipboard and downloads. Two transports, as for commands:
// the window's script-message bridge and the development server.

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface OpenDialogOptions {
  multiple: false;
  directory: false;
  filters: DialogFilter[];
}

export interface SaveDialogOptions {
  defaultPath: string;
  filters: DialogFilter[];
}

export interface PlatformTransport {
  /** The dialog's answer as it came: a path, null when cancelled, or anything else. */
  openDialog(options: OpenDialogOptions): Promise<unknown>;
  saveDialog(options: SaveDialogOptions): Promise<unknown>;
  windowOperation(op: 'minimize' | 'toggle-maximize' | 'close' | 'start-dragging'): Promise<void>;
  writeClipboard(text: string): Promise<void>;
}

let transport: PlatformTransport | null = null;

export function usePlatformTransport(next: PlatformTransport): void {
  transport = next;
}

async function current(): Promise<PlatformTransport> {
  transport ??= detectPlatformTransport();
  return transport;
}

export async function openDialog(options: OpenDialogOptions): Promise<unknown> {
  return (await current()).openDialog(options);
}

export async function saveDialog(options: SaveDialogOptions): Promise<unknown> {
  return (await current()).saveDialog(options);
}

function windowOp(op: Parameters<PlatformTransport['windowOperation']>[0]): void {
  current()
    .then((t) => t.windowOperation(op))
    .catch((error) => console.error('Operazione della finestra non riuscita:', error));
}

export const minimizeWindow = () => windowOp('minimize');
export const toggleMaximizeWindow = () => windowOp('toggle-maximize');
export const closeWindow = () => windowOp('close');
export const startDragging = () => windowOp('start-dragging');

export async function writeClipboard(text: string): Promise<void> {
  return (await current()).writeClipboard(text);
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
