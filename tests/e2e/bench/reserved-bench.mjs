#!/usr/bin/env node
// Reserved materials benchmark: 1,000 launched orders holding 5,000 material
// lines between them. Measures the time from a search keystroke in the
// warehouse's reserved view to the repainted list (median of 20, target
// ≤ 50 ms); every key narrows the orders to a material or widens them back.
//
//   node tests/e2e/bench/reserved-bench.mjs
//
// Starts the reference back-end itself on a free loopback port with a fresh
// data folder (KORVANT_SERVER_BIN, KORVANT_DIST_DIR as in the browser tests)
// and builds nothing: run the client build first.
import { randomBytes } from 'node:crypto';
import { armMeasurement, launchChromium, reportFigure, reportLoad, runBenchmark, startServer } from './support.mjs';

const ORDERS = 1000;
const LINES_PER_ORDER = 5;
const SAMPLES = 20;
const TARGET_MS = 50;

async function signInCookie(origin, user) {
  const answer = await fetch(origin + '/api/Login', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ Username: user.name, Password: user.password }),
  });
  if (!answer.ok) throw new Error(`sign-in failed: ${answer.status} ${await answer.text()}`);
  return answer.headers.getSetCookie().map((cookie) => cookie.split(';')[0]).join('; ');
}

async function materialIds(origin, cookie) {
  const answer = await fetch(origin + '/api/Materials', { headers: { Cookie: cookie } });
  const materials = await answer.json();
  if (materials.length < LINES_PER_ORDER) throw new Error('the demo data has too few materials');
  return materials.map((material) => ({ id: material.id, name: material.name }));
}

/** Launches the orders as the calculator does, 16 at a time; each starts "Новий" and so holds its materials. */
async function launchOrders(origin, cookie, materials) {
  let next = 0;
  const worker = async () => {
    while (next < ORDERS) {
      const i = next++;
      const lines = Array.from({ length: LINES_PER_ORDER }, (_, k) => {
        const material = materials[(i * 7 + k * 3) % materials.length];
        return { materialId: material.id, materialName: material.name, calculatedQuantity: 10 + ((i + k) % 400) };
      });
      const answer = await fetch(`${origin}/api/CalculatedOrders`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', Cookie: cookie },
        body: JSON.stringify({
          clientName: `Клієнт ${i % 97}`,
          orderName: `Етикетка ${i} ${40 + (i % 60)}x${30 + (i % 50)}`,
          quantity: 1000 * (1 + (i % 90)),
          finalPrice: 1500 + ((i * 37) % 40000),
          materialRequirements: lines,
        }),
      });
      if (!answer.ok) throw new Error(`order #${i}: ${answer.status} ${await answer.text()}`);
    }
  };
  await Promise.all(Array.from({ length: 16 }, worker));
}

async function main() {
  const user = { name: 'bench', password: randomBytes(12).toString('hex'), role: 'Менеджер' };
  const server = await startServer(user);
  let browser;
  try {
    const cookie = await signInCookie(server.origin, user);
    const started = Date.now();
    await launchOrders(server.origin, cookie, await materialIds(server.origin, cookie));
    const reserved = await (await fetch(server.origin + '/api/CalculatedOrders/reserved-materials', { headers: { Cookie: cookie } })).json();
    const lines = reserved.reduce((sum, order) => sum + JSON.parse(order.MaterialsJson || '[]').length, 0);
    reportLoad();
    console.log(`${reserved.length} reserved orders with ${lines} lines, launched in ${((Date.now() - started) / 1000).toFixed(1)} s`);

    browser = await launchChromium();
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, locale: 'uk-UA' });
    await page.goto(server.url);
    await page.getByLabel("Ім'я користувача").fill(user.name);
    await page.getByLabel('Пароль', { exact: true }).fill(user.password);
    await page.getByRole('button', { name: 'Увійти' }).click();
    await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();
    await page.getByRole('button', { name: 'Зарезервовані матеріали', exact: true }).click();
    await page.getByRole('cell', { name: /^#/ }).first().waitFor({ timeout: 120_000 });

    // "етикетка 1" narrows to the orders numbered 1…, the next key to one
    // hundred of them, Backspace widens back.
    const search = page.getByRole('searchbox', { name: 'Пошук за замовленням, клієнтом чи матеріалом' });
    await search.fill('етикетка 1');
    await search.click();
    await page.keyboard.press('End');
    const keys = ['2', 'Backspace', '5', 'Backspace', '7', 'Backspace', '9', 'Backspace'];
    const times = [];
    for (let i = 0; i < SAMPLES; i++) {
      await page.evaluate(armMeasurement, 'keydown');
      await page.keyboard.press(keys[i % keys.length]);
      times.push(await page.evaluate(() => window.__measured));
    }
    const met = reportFigure(`search keystroke → reserved list (${reserved.length} orders, ${lines} lines)`, times, TARGET_MS);
    process.exitCode = met ? 0 : 1;
  } finally {
    await browser?.close();
    server.stop();
  }
}

runBenchmark(main);
