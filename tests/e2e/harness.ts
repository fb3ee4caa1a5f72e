import { test as base, expect, type Page } from '@playwright/test';
import { spawn, spawnSync, type ChildProcess } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, openSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

// Each worker starts its own reference back-end on a free loopback port with a
// fresh database and one test user, and stops it (removing its data) at the end.
// The test user is an administrator, whom the permissions table lets do
// everything; a test of what a role may not do adds a user of that role.
//
//   import { test, expect, signIn } from './harness';
//   test('…', async ({ page, korvant }) => { await signIn(page); … });
//
// `baseURL` is the client's start page on that server, so `page.goto('./')` opens it.

const repo = resolve(__dirname, '../..');
export const SERVER_BIN = process.env.KORVANT_SERVER_BIN ?? join(repo, 'build/korvant-server');
export const DIST_DIR = process.env.KORVANT_DIST_DIR ?? join(repo, 'dist');

export interface TestUser {
  readonly name: string;
  readonly password: string;
  readonly role: string;
}

export interface KorvantServer {
  /** http://localhost:PORT */
  readonly origin: string;
  /** http://localhost:PORT/korvant-web/ */
  readonly baseURL: string;
  readonly dataDir: string;
  readonly user: TestUser;
  /** Adds another user through the server's own command. */
  addUser(user: TestUser): void;
}

function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const address = probe.address();
      probe.close(() => (typeof address === 'object' && address ? done(address.port) : fail(new Error('no port'))));
    });
  });
}

function addUser(dataDir: string, user: TestUser): void {
  const result = spawnSync(SERVER_BIN, ['add-user', user.name, '--role', user.role, '--data', dataDir], {
    input: user.password + '\n',
    encoding: 'utf8',
    timeout: 30_000,
  });
  if (result.status !== 0) {
    throw new Error(`add-user ${user.name} failed (${result.status}): ${result.stderr || result.stdout || result.error}`);
  }
}

async function waitUntilAnswering(origin: string, child: ChildProcess, logFile: string): Promise<void> {
  const deadline = Date.now() + 20_000;
  while (Date.now() < deadline) {
    if (child.exitCode !== null) break;
    try {
      await fetch(origin + '/api/Login', { signal: AbortSignal.timeout(1_000) });
      return; // any answer will do
    } catch {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  throw new Error(`korvant-server did not answer on ${origin}:\n${readFileSync(logFile, 'utf8')}`);
}

/** A reference back-end of its own: a fresh database, one test user, a free loopback port. */
export interface RunningServer extends KorvantServer {
  /** Stops the process (the data stays until `remove`). */
  stop(): Promise<void>;
  /** Stops it if running and removes its data. */
  remove(): Promise<void>;
}

export async function startServer(): Promise<RunningServer> {
  const dataDir = mkdtempSync(join(tmpdir(), 'korvant-e2e-'));
  const user: TestUser = { name: 'tester', password: randomBytes(12).toString('hex'), role: 'Адміністратор' };
  addUser(dataDir, user);
  const port = await freePort();
  const logFile = join(dataDir, 'server.log');
  const log = openSync(logFile, 'a');
  const child = spawn(SERVER_BIN, ['--listen', `127.0.0.1:${port}`, '--data', dataDir, '--client', DIST_DIR], {
    stdio: ['ignore', log, log],
  });
  const origin = `http://localhost:${port}`;
  const stop = async () => {
    if (child.exitCode !== null || child.signalCode !== null) return;
    const exited = new Promise((r) => child.once('exit', r));
    child.kill('SIGTERM');
    await Promise.race([exited, new Promise((r) => setTimeout(r, 5_000))]);
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
  };
  const remove = async () => {
    await stop();
    rmSync(dataDir, { recursive: true, force: true });
  };
  try {
    await waitUntilAnswering(origin, child, logFile);
  } catch (error) {
    await remove();
    throw error;
  }
  return { origin, baseURL: origin + '/korvant-web/', dataDir, user, addUser: (u) => addUser(dataDir, u), stop, remove };
}

export const test = base.extend<object, { korvant: KorvantServer }>({
  korvant: [
    async ({}, use) => {
      const server = await startServer();
      try {
        await use(server);
      } finally {
        await server.remove();
      }
    },
    { scope: 'worker' },
  ],
  baseURL: async ({ korvant }, use) => use(korvant.baseURL),
});

export { expect };

/**
 * Signs in through the login screen and waits for the main layout. `typedName`
 * is what goes into the name field (e.g. with blanks around the user's name).
 */
export async function signIn(page: Page, user: TestUser, typedName: string = user.name): Promise<void> {
  await page.goto('./');
  await page.getByLabel("Ім'я користувача").fill(typedName);
  await page.getByLabel('Пароль', { exact: true }).fill(user.password);
  await page.getByRole('button', { name: 'Увійти' }).click();
  await expect(page.getByRole('button', { name: 'Вийти з системи' })).toBeVisible();
}

/**
 * The error that the page shows: a banner's or a list's `alert` with text in
 * it (banners keep their empty live regions in the page, to be announced).
 */
export const shownAlert = (page: Page) => page.getByRole('alert').filter({ hasText: /\S/ });
