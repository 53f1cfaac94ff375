import type { RawAnswer, Transport } from './transport';

// Stand-in back ends for the unit tests of the actions, given to
// `useTransport` (and to `usePlatformTransport` for the platform calls).

export interface HeldCall {
  command: string;
  args: Record<string, unknown>;
  /** Answers this call; until then the caller waits. */
  answer(a: RawAnswer): void;
}

/** A transport whose answers the test gives one by one, whenever it likes. */
export function heldTransport() {
  const calls: HeldCall[] = [];
  const waiting: Array<() => void> = [];
  const transport: Transport = {
    name: 'devserver',
    call(command, argsText) {
      return new Promise<RawAnswer>((resolve) => {
        calls.push({ command, args: JSON.parse(argsText), answer: resolve });
        waiting.splice(0).forEach((w) => w());
      });
    },
  };
  /** Waits for the n-th call (1-based) to be sent. */
  const sent = async (n: number): Promise<HeldCall> => {
    while (calls.length < n) await new Promise<void>((r) => waiting.push(r));
    return calls[n - 1];
  };
  return { transport, calls, sent };
}

/** A back end that answers each command by name at once, logging `command args`. */
export function scriptedTransport(answers: Record<string, RawAnswer>, log: string[] = []): Transport {
  return {
    name: 'devserver',
    async call(command, argsText) {
      log.push(`${command} ${argsText}`);
      return answers[command] ?? { ok: false, body: `inatteso: ${command}` };
    },
  };
}
