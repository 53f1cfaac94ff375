import type { CallArgs, CommandName, ResultOf } from './commands';
import { commandEnded, commandStarted } from './busy';
import { stringifyJson } from './json';
import type { Transport } from './transport';
import { detectTransport } from './transports';

export type IpcResult<T> = { ok: true; value: T } | { ok: false; error: unknown };

let transport: Transport | null = null;
let tail: Promise<unknown> = Promise.resolve();

/** Replaces the transport (unit tests). */
export function useTransport(next: Transport): void {
  transport = next;
}

/**
 * Calls one back-end command. Calls run strictly one after another in the
 * order they were made; none is refused or dropped, whatever happened to the
 * one before. The result never rejects: a failure arrives as `ok: false`
 * with the back end's failure (its Italian text) unchanged.
 */
export function invoke<C extends CommandName>(command: C, ...args: CallArgs<C>): Promise<IpcResult<ResultOf<C>>> {
  type T = ResultOf<C>;
  const run = async (): Promise<IpcResult<T>> => {
    commandStarted(command);
    try {
      const argsText = stringifyJson(args[0] ?? {});
      transport ??= detectTransport();
      const answer = await transport.call(command, argsText);
      return answer.ok ? { ok: true, value: answer.body as T } : { ok: false, error: answer.body };
    } catch (error) {
      return { ok: false, error };
    } finally {
      commandEnded();
    }
  };
  const result = tail.then(run, run);
  tail = result;
  return result;
}

/** The text a view shows for a failure: the message itself when it is a text. */
export function failureText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  try {
    return stringifyJson(error);
  } catch {
    return String(error);
  }
}

/** A non-empty failure text, or null (for views with their own fallback). */
export function failureMessage(error: unknown): string | null {
  const text = failureText(error);
  return text.trim() === '' || error === undefined || error === null ? null : text;
}

export { parseJson, stringifyJson, exactDigits, LosslessNumber } from './json';
export type { ArgsOf, CommandName, Commands, ResultOf } from './commands';
export type { Exact } from './json';
