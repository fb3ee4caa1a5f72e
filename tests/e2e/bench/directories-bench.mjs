#!/usr/bin/env node
// Directories benchmark: with 5,000 materials and 2,000 working dies in the
// database, the time from a search keystroke to the updated table and from a
// click on a dies column header to the re-sorted table (median of 20 each,
// target ≤ 50 ms). Times are taken in the page with performance marks: the
// start when the key or click event arrives, the end at the first animation
// frame after the table's rows changed.
//
//   node tests/e2e/bench/directories-bench.mjs
//
// It starts the reference back-end itself on a free loopback port with a fresh
// data folder (KORVANT_SERVER_BIN, KORVANT_DIST_DIR as in the browser tests),
// fills it through the API and builds nothing: run the client build first.
import { randomBytes } from 'node:crypto';
import { armMeasurement, launchChromium, reportFigure, runBenchmark, startServer } from './support.mjs';

const MATERIALS = 5000;
const DIES = 2000;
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

/** Posts `count` records, 16 at a time. */
async function fill(origin, cookie, resource, count, make) {
  let next = 0;
  const worker = async () => {
    while (next < count) {
      const i = next++;
      const answer = await fetch(`${origin}/api/${resource}`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', Cookie: cookie },
        body: JSON.stringify(make(i)),
      });
      if (!answer.ok) throw new Error(`${resource} #${i}: ${answer.status} ${await answer.text()}`);
    }
  };
  await Promise.all(Array.from({ length: 16 }, worker));
}

const CATEGORIES = ['Фарба', 'Самоклейка', 'Клей', 'BOPET', 'BOPP', 'Фольга для тиснення'];
const material = (i) => ({
  name: `Матеріал ${String(i).padStart(5, '0')} / ${(0.2 + (i % 40) / 100).toFixed(3)}`,
  category: CATEGORIES[i % CATEGORIES.length],
  subCategory: `Тип ${i % 37}`,
  unit: i % 3 ? 'м.кв' : 'кг',
  pricePerUnit: 10 + (i % 97),
  minQuantity: 100,
  thickness: i % 5 ? '' : 0.08,
});
const die = (i) => ({
  name: `${String(i).padStart(5, '0')} z${64 + (i % 20) * 4} ${40 + (i % 60)}x${30 + (i % 50)}`,
  z: 64 + (i % 20) * 4,
  lengthRepeat: 40 + (i % 60),
  heightFormat: 30 + (i % 50),
  labelsAround: 1 + (i % 7),
  labelsAcross: 1 + (i % 4),
  gapRepeat: 3,
  gapFormat: 3,
  webWidth: 100 + (i % 200),
  orderName: i % 3 ? `Замовлення ${i}` : '',
  imageBase64: '',
});

async function main() {
  // The directories are the technologist's to fill.
  const user = { name: 'bench', password: randomBytes(12).toString('hex'), role: 'Технолог' };
  const server = await startServer(user);
  let browser;
  try {
    const cookie = await signInCookie(server.origin, user);
    const filled = Date.now();
    await fill(server.origin, cookie, 'Materials', MATERIALS, material);
    await fill(server.origin, cookie, 'WorkingDies', DIES, die);
    console.log(`filled ${MATERIALS} materials and ${DIES} working dies in ${((Date.now() - filled) / 1000).toFixed(1)} s`);

    browser = await launchChromium();
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, locale: 'uk-UA' });
    await page.goto(server.origin + '/korvant-web/');
    await page.getByLabel("Ім'я користувача").fill(user.name);
    await page.getByLabel('Пароль', { exact: true }).fill(user.password);
    await page.getByRole('button', { name: 'Увійти' }).click();
    await page.getByRole('button', { name: 'Довідники', exact: true }).click();

    // Search: each keystroke narrows or widens the 5,000 materials.
    await page.getByRole('button', { name: 'Матеріали', exact: true }).click();
    const search = page.getByRole('searchbox', { name: 'Швидкий пошук' });
    await search.fill('матеріал 0');
    await page.getByRole('cell', { name: /^Матеріал 0/ }).first().waitFor({ timeout: 120_000 });
    await search.click();
    await page.keyboard.press('End');
    const searchTimes = [];
    // Every key changes the rows in view: "матеріал 01", back to "матеріал 0", "матеріал 02", ...
    const keys = ['1', 'Backspace', '2', 'Backspace', '3', 'Backspace', '4', 'Backspace'];
    for (let i = 0; i < SAMPLES; i++) {
      await page.evaluate(armMeasurement, 'keydown');
      await page.keyboard.press(keys[i % keys.length]);
      searchTimes.push(await page.evaluate(() => window.__measured));
    }

    // Sorting: alternate header clicks over the 2,000 dies.
    await search.fill('');
    await page.getByRole('button', { name: 'Ножі / Штампи', exact: true }).click();
    await page.getByRole('cell', { name: /^\d{5} z\d+/ }).first().waitFor({ timeout: 120_000 });
    const sortTimes = [];
    const headers = ['Z', 'Найменування', 'Формат матеріалу БЕЗ металізації', 'Примітка / Замовлення'];
    for (let i = 0; i < SAMPLES; i++) {
      await page.evaluate(armMeasurement, 'click');
      await page.getByRole('columnheader', { name: headers[i % headers.length] }).getByRole('button').click();
      sortTimes.push(await page.evaluate(() => window.__measured));
    }

    const report = (label, times) => reportFigure(label, times, TARGET_MS);
    const searchMet = report(`search keystroke → table (${MATERIALS} materials)`, searchTimes);
    const sortMet = report(`sort click → table (${DIES} working dies)`, sortTimes);
    process.exitCode = searchMet && sortMet ? 0 : 1;
  } finally {
    await browser?.close();
    server.stop();
  }
}

runBenchmark(main);
