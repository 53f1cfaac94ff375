import { defineConfig } from 'vitest/config';

// Browser tests: playwright-core drives Debian's chromium against the
// development server, one server per test file, files one after another.
export default defineConfig({
  test: {
    include: ['e2e/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 120_000,
    fileParallelism: false,
    // Detection and the final check start the name recogniser: allow for a
    // busy machine before an awaited state counts as missing.
    expect: { poll: { timeout: 20_000, interval: 50 } },
  },
});
