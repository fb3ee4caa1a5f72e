// What the browser benchmarks share: the reference back-end on a free loopback
// port with a fresh data folder, Debian's Chromium, the in-page measurement of
// an input's repaint, and the median.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
import { cpus, loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
const { chromium } = createRequire(join(repo, 'client/package.json'))('playwright');

export const SERVER_BIN = process.env.KORVANT_SERVER_BIN ?? join(repo, 'build/korvant-server');
export const DIST_DIR = process.env.KORVANT_DIST_DIR ?? join(repo, 'dist');
export const BUILD_DIR = process.env.KORVANT_BUILD_DIR ?? join(repo, 'build');

function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

/**
 * Starts the back-end, with `user` added when given; resolves once it answers.
 * `prepare(dataDir)` runs before the start, e.g. to fill the database.
 */
export async function startServer(user, { prepare } = {}) {
  const dataDir = mkdtempSync(join(tmpdir(), 'korvant-bench-'));
  if (user) {
    const added = spawnSync(SERVER_BIN, ['add-user', user.name, '--role', user.role, '--data', dataDir], {
      input: user.password + '\n',
      encoding: 'utf8',
    });
    if (added.status !== 0) throw new Error(`add-user failed: ${added.stderr || added.stdout}`);
  }
  if (prepare) await prepare(dataDir);
  const port = await freePort();
  const child = spawn(SERVER_BIN, ['--listen', `127.0.0.1:${port}`, '--data', dataDir, '--client', DIST_DIR], { stdio: 'ignore' });
  const origin = `http://localhost:${port}`;
  const deadline = Date.now() + 20_000;
  for (;;) {
    try {
      await fetch(origin + '/api/Login', { signal: AbortSignal.timeout(1000) });
      break;
    } catch (error) {
      if (Date.now() > deadline || child.exitCode !== null) throw new Error(`server did not start: ${error}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  return {
    origin,
    url: origin + '/korvant-web/',
    stop() {
      child.kill('SIGTERM');
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
}

/**
 * The warehouse benchmarks' database, filled by korvant-bench-fill
 * (KORVANT_BUILD_DIR): 5,000 materials, 50,000 stock history entries, 300
 * locations (the demo plant's first, then racks Z1 to Z3) and 20,000 rolls.
 */
export const WAREHOUSE_FILL = { materials: 5000, history: 50000, racks: 300, rolls: 20000 };

export function fillWarehouse(dataDir) {
  const filler = join(BUILD_DIR, 'korvant-bench-fill');
  const args = ['--data', dataDir, ...Object.entries(WAREHOUSE_FILL).flatMap(([option, count]) => [`--${option}`, String(count)])];
  const filled = spawnSync(filler, args, { encoding: 'utf8' });
  if (filled.status !== 0) throw new Error(`${filler} ${args.join(' ')} failed: ${filled.stderr || filled.stdout || filled.error}`);
}

/** Opens the client in `page` and signs `user` in through the login screen. */
export async function signInPage(page, url, user) {
  await page.goto(url);
  await page.getByLabel("Ім'я користувача").fill(user.name);
  await page.getByLabel('Пароль', { exact: true }).fill(user.password);
  await page.getByRole('button', { name: 'Увійти' }).click();
}

export function launchChromium() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

/**
 * In the page: marks the start when an event of type `trigger` arrives and the
 * end at the first painted frame after the content of <main> changed;
 * `window.__measured` resolves with the duration in ms. `trigger` may also be
 * [event type, selector] to watch another element (a dialog) instead.
 */
export function armMeasurement(trigger) {
  const [eventType, within] = Array.isArray(trigger) ? trigger : [trigger, null];
  window.__measured = new Promise((done) => {
    const start = () => {
      performance.mark('bench-start');
      const observer = new MutationObserver(() => {
        observer.disconnect();
        // The task after the next frame: that frame's style, layout and paint are done.
        requestAnimationFrame(() =>
          setTimeout(() => {
            performance.mark('bench-end');
            done(performance.measure('bench', 'bench-start', 'bench-end').duration);
          }, 0),
        );
      });
      const root = (within && document.querySelector(within)) ?? document.querySelector('main') ?? document.body;
      observer.observe(root, { childList: true, subtree: true, characterData: true, attributes: true });
    };
    document.addEventListener(eventType, start, { capture: true, once: true });
  });
}

/** Prints the machine's load average, which every figure on this shared machine depends on. */
export function reportLoad() {
  console.log(`load average ${loadavg().map((load) => load.toFixed(2)).join(' ')} on ${cpus().length} cores`);
}

/** Prints one figure against its target; true when met. */
export function reportFigure(label, times, targetMs) {
  const value = median(times);
  // Goals under a millisecond are read to the microsecond.
  const decimals = targetMs < 1 ? 3 : 1;
  const ms = (figure) => figure.toFixed(decimals);
  console.log(
    `${label}: median ${ms(value)} ms of ${times.length} (min ${ms(Math.min(...times))}, max ${ms(Math.max(...times))}), target ≤ ${targetMs} ms: ${value <= targetMs ? 'met' : 'MISSED'}`,
  );
  return value <= targetMs;
}

/** Runs a benchmark's main; an error ends the process with status 1 after saying what it was. */
export function runBenchmark(main) {
  main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
  });
}

/**
 * A page the test driver does not record. The driver keeps every response of
 * its own pages for its network events: for a body of several megabytes that
 * is a copy and a text decoding on the page's main thread when the body ends
 * (about 200 ms for the 6.9 MB of 20,000 rolls here), and a slower delivery,
 * which a user's window never pays. This page, in a browser context of its
 * own and a window of `width` × `height`, is driven over the browser's
 * protocol instead: `evaluate(expression)` runs an expression in it (a
 * promise is awaited) and resolves with its value; `signIn(url, user)` opens
 * the client and signs in through its form.
 */
export async function unrecordedPage(browser, { width = 1440, height = 900 } = {}) {
  const cdp = await browser.newBrowserCDPSession();
  const { browserContextId } = await cdp.send('Target.createBrowserContext', { disposeOnDetach: true });
  const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank', browserContextId, width, height });
  const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: false });
  let lastId = 0;
  const pending = new Map();
  cdp.on('Target.receivedMessageFromTarget', (event) => {
    if (event.sessionId !== sessionId) return;
    const message = JSON.parse(event.message);
    pending.get(message.id)?.(message);
    pending.delete(message.id);
  });
  const send = (method, params = {}) =>
    new Promise((done, fail) => {
      const id = ++lastId;
      pending.set(id, (message) => (message.error ? fail(new Error(`${method}: ${message.error.message}`)) : done(message.result)));
      cdp.send('Target.sendMessageToTarget', { sessionId, message: JSON.stringify({ id, method, params }) }).catch(fail);
    });
  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`in the unrecorded page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  };
  /** Resolves once `condition` (an expression) holds, polling; fails after 120 s. */
  const waitFor = (condition) =>
    evaluate(`new Promise((done, fail) => {
      const until = Date.now() + 120000;
      const check = () => (${condition}) ? done(true) : Date.now() > until ? fail(new Error('waited for: ' + ${JSON.stringify(condition)})) : setTimeout(check, 20);
      check();
    })`);
  const signIn = async (url, user) => {
    await send('Page.navigate', { url });
    await waitFor(`document.readyState === 'complete' && document.querySelector('#login-name') && !document.querySelector('[data-prerendered]')`);
    await evaluate(`(() => {
      const type = (input, value) => {
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, value);
        input.dispatchEvent(new Event('input', { bubbles: true }));
      };
      type(document.querySelector('#login-name'), ${JSON.stringify(user.name)});
      type(document.querySelector('input[autocomplete="current-password"]'), ${JSON.stringify(user.password)});
      [...document.querySelectorAll('button')].find((button) => button.textContent.trim() === 'Увійти').click();
    })()`);
    await waitFor(`!document.querySelector('#login-name')`);
  };
  /** Reloads the page and resolves once the new document has loaded. */
  const reload = async () => {
    await evaluate('window.__unloaded = true');
    await send('Page.reload');
    await waitFor(`!window.__unloaded && document.readyState === 'complete'`);
  };
  return { evaluate, waitFor, signIn, reload, close: () => cdp.detach() };
}
