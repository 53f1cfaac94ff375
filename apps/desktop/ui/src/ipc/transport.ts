// How a command reaches the back end. The answer is already parsed with the
// lossless reader; `ok` false carries the failure body unchanged.
export interface RawAnswer {
  ok: boolean;
  body: unknown;
}

export interface Transport {
  readonly name: 'bridge' | 'devserver';
  call(command: string, argsText: string): Promise<RawAnswer>;
}
