#!/usr/bin/env node
// Orders register benchmark with 10,000 launched orders: the time from a
// search keystroke and from a filter click to the repainted table (median of
// 20 each, target ≤ 50 ms), and, on opening the register after the list
// changed (one more order launched each time, so the whole list is read), from
// the list's arrival to the paint of its first rows (target ≤ 200 ms) and of
// the whole list (median of 10 each). Times are taken in the page: an input's
// start when its event arrives; the list's arrival as its last byte off the
// network (resource timing), and also its first byte, since the rows are
// decoded as the list arrives; the end when the frame after the change has
// been drawn.
//
//   node tests/e2e/bench/orders-bench.mjs
//
// The orders come from korvant-bench-fill --orders in KORVANT_BUILD_DIR when
// it has that option, otherwise they are posted through the API. It starts the
// reference back-end itself on a free loopback port with a fresh data folder
// (KORVANT_SERVER_BIN, KORVANT_DIST_DIR as in the browser tests) and builds
// nothing: run the client build first.
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { join } from 'node:path';
import { launchChromium, median, reportLoad, runBenchmark, startServer } from './support.mjs';

const ORDERS = 10_000;
const SAMPLES = 20;
const PAINT_SAMPLES = 10;
const INPUT_TARGET_MS = 50;
const PAINT_TARGET_MS = 200;

/** Fills the data folder with the bench filler; false when it can't make orders. */
function fillWithFiller(dataDir) {
  const filler = join(process.env.KORVANT_BUILD_DIR ?? 'build', 'korvant-bench-fill');
  const result = spawnSync(filler, ['--data', dataDir, '--orders', String(ORDERS)], { encoding: 'utf8' });
  return result.status === 0;
}

async function signInCookie(origin, user) {
  const answer = await fetch(origin + '/api/Login', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ Username: user.name, Password: user.password }),
  });
  if (!answer.ok) throw new Error(`sign-in failed: ${answer.status} ${await answer.text()}`);
  return answer.headers.getSetCookie().map((cookie) => cookie.split(';')[0]).join('; ');
}

const CUSTOMERS = ['ТОВ «Зелена Долина»', 'ПП «Медова Пасіка»', 'ТОВ «Сонячна Ферма»', 'ФОП Коваленко', 'ТОВ «Молочний Край»'];
const MANAGERS = ['Ірина Савчук', 'Олег Мельник', 'Наталія Руденко'];

/** Launches order `i` as the calculator does. */
async function postOrder(origin, cookie, i) {
  const answer = await fetch(`${origin}/api/CalculatedOrders`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Cookie: cookie },
    body: JSON.stringify({
      clientName: CUSTOMERS[i % CUSTOMERS.length],
      orderName: `Етикетка ${i} ${40 + (i % 60)}x${30 + (i % 50)}`,
      quantity: 1000 * (1 + (i % 90)),
      finalPrice: 1500 + ((i * 37) % 40000),
      orderStatus: 'Новий',
      orderDetailsText: `Розрахунок ${i}`,
      manager: MANAGERS[i % MANAGERS.length],
      desiredShipDate: '2026-06-01',
      materialRequirements: [],
      estimatedPrintMeters: i % 7 ? 200 + (i % 3000) : null,
    }),
  });
  if (!answer.ok) throw new Error(`order #${i}: ${answer.status} ${await answer.text()}`);
}

/** Posts the orders, 16 at a time. */
async function postOrders(origin, cookie) {
  let next = 0;
  const worker = async () => {
    while (next < ORDERS) await postOrder(origin, cookie, next++);
  };
  await Promise.all(Array.from({ length: 16 }, worker));
}

// In the page: the start when the event arrives, the end when the frame after
// it has been drawn. React renders a click's or a keystroke's change before
// the event's task ends, so that frame shows the new rows.
function armInput(eventType) {
  window.__measured = new Promise((done) => {
    const start = () => {
      performance.mark('bench-start');
      requestAnimationFrame(() =>
        setTimeout(() => {
          performance.mark('bench-end');
          done(performance.measure('bench', 'bench-start', 'bench-end').duration);
        }, 0),
      );
    };
    document.addEventListener(eventType, start, { capture: true, once: true });
  });
}

// In the page: the frames that show the list's first rows (a newly added
// table) and the whole list (nothing loading any more), measured from the
// list's last byte and from its first byte (rows are decoded as the list arrives).
function armFirstPaint() {
  performance.clearResourceTimings();
  const afterFrame = () => new Promise((painted) => requestAnimationFrame(() => setTimeout(() => painted(performance.now()), 0)));
  const when = (test) =>
    new Promise((held) => {
      if (test([])) return held();
      const observer = new MutationObserver((records) => {
        if (!test(records)) return;
        observer.disconnect();
        held();
      });
      observer.observe(document.body, { childList: true, subtree: true, attributes: true });
    });
  window.__measured = (async () => {
    await when((records) =>
      records.some((record) => [...record.addedNodes].some((node) => node instanceof Element && (node.matches('table') || node.querySelector('table tbody tr')))),
    );
    const firstRows = await afterFrame();
    await when(() => document.querySelector('main table tbody tr') && !document.querySelector('main .animate-spin'));
    const whole = await afterFrame();
    const list = performance
      .getEntriesByType('resource')
      .filter((entry) => new URL(entry.name).pathname.endsWith('/api/CalculatedOrders'))
      .pop();
    const [firstByte, lastByte] = list ? [list.responseStart, list.responseEnd] : [NaN, NaN];
    return { fromLastByte: firstRows - lastByte, fromFirstByte: firstRows - firstByte, wholeFromLastByte: whole - lastByte };
  })();
}

async function main() {
  const user = { name: 'bench', password: randomBytes(12).toString('hex'), role: 'Менеджер' };
  let filled = false;
  const started = Date.now();
  const server = await startServer(user, { prepare: (dataDir) => (filled = fillWithFiller(dataDir)) });
  let browser;
  try {
    if (!filled) await postOrders(server.origin, await signInCookie(server.origin, user));
    const count = (await (await fetch(server.origin + '/api/CalculatedOrders', { headers: { Cookie: await signInCookie(server.origin, user) } })).json()).length;
    reportLoad();
    console.log(`${count} orders (${filled ? 'bench fill' : 'posted'}) in ${((Date.now() - started) / 1000).toFixed(1)} s`);

    browser = await launchChromium();
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, locale: 'uk-UA' });
    await page.goto(server.url);
    await page.getByLabel("Ім'я користувача").fill(user.name);
    await page.getByLabel('Пароль', { exact: true }).fill(user.password);
    await page.getByRole('button', { name: 'Увійти' }).click();
    await page.getByRole('button', { name: 'Вийти з системи' }).waitFor();

    // First paint: the register opened after one more order was launched, so the whole list is read.
    const cookie = await signInCookie(server.origin, user);
    const paintTimes = [];
    for (let i = 0; i < PAINT_SAMPLES; i++) {
      await page.getByRole('button', { name: 'Головна', exact: true }).click();
      await postOrder(server.origin, cookie, ORDERS + i);
      await page.evaluate(armFirstPaint);
      await page.getByRole('button', { name: 'Замовлення', exact: true }).click();
      paintTimes.push(await page.evaluate(() => window.__measured));
    }

    // Search: each key narrows all orders to those with a digit, or widens them back.
    const search = page.getByRole('searchbox', { name: 'Пошук номеру, клієнта, замовлення' });
    await search.click();
    const keys = ['1', 'Backspace', '2', 'Backspace', '7', 'Backspace', '9', 'Backspace'];
    const searchTimes = [];
    for (let i = 0; i < SAMPLES; i++) {
      await page.evaluate(armInput, 'keydown');
      await page.keyboard.press(keys[i % keys.length]);
      searchTimes.push(await page.evaluate(() => window.__measured));
    }
    await search.fill('');

    const filters = ['У виробництві / Активні', 'Нові', 'План друку', 'В друці', 'Виконані / Архів', 'Всі замовлення'];
    const filterTimes = [];
    for (let i = 0; i < SAMPLES; i++) {
      await page.evaluate(armInput, 'click');
      await page.getByRole('button', { name: filters[i % filters.length], exact: true }).click();
      filterTimes.push(await page.evaluate(() => window.__measured));
    }

    const report = (label, times, target) => {
      const value = median(times);
      console.log(
        `${label}: median ${value.toFixed(1)} ms of ${times.length} (min ${Math.min(...times).toFixed(1)}, max ${Math.max(...times).toFixed(1)}), target ≤ ${target} ms: ${value <= target ? 'met' : 'MISSED'}`,
      );
      return value <= target;
    };
    const met = [
      report(`list's last byte → first paint of the register (${count} orders)`, paintTimes.map((t) => t.fromLastByte), PAINT_TARGET_MS),
      report(`list's first byte → first paint of the register (${count} orders)`, paintTimes.map((t) => t.fromFirstByte), PAINT_TARGET_MS),
      report(`list's last byte → whole register painted (${count} orders)`, paintTimes.map((t) => t.wholeFromLastByte), PAINT_TARGET_MS),
      report(`search keystroke → table (${count} orders)`, searchTimes, INPUT_TARGET_MS),
      report(`filter click → table (${count} orders)`, filterTimes, INPUT_TARGET_MS),
    ];
    process.exitCode = met.every(Boolean) ? 0 : 1;
  } finally {
    await browser?.close();
    server.stop();
  }
}

runBenchmark(main);
