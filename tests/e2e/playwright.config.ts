import { defineConfig } from '@playwright/test';

// Browser tests run Debian's Chromium against the real reference back-end
// (started per worker by the harness) and the built client in dist/.
const junitFile = process.env.PLAYWRIGHT_JUNIT_OUTPUT_NAME;

export default defineConfig({
  testDir: '.',
  testMatch: '**/*.test.ts',
  fullyParallel: false,
  workers: 2,
  retries: 0,
  timeout: 60_000,
  expect: { timeout: 10_000 },
  reporter: junitFile ? [['list'], ['junit', { outputFile: junitFile }]] : [['list']],
  outputDir: process.env.PLAYWRIGHT_OUTPUT_DIR ?? '/tmp/korvant-e2e-results',
  use: {
    browserName: 'chromium',
    headless: true,
    viewport: { width: 1440, height: 900 },
    locale: 'uk-UA',
    serviceWorkers: 'allow',
    trace: 'off',
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
    },
  },
});
