#!/usr/bin/env node
// Procurement benchmark with 5,000 purchase requests: the time from a search
// keystroke to the repainted table (median of 20, target ≤ 50 ms). Times are
// taken in the page: the start when the key event arrives, the end at the
// first animation frame after the table changed.
//
//   node tests/e2e/bench/procurement-bench.mjs
//
// The requests come from korvant-bench-fill --requests in KORVANT_BUILD_DIR
// when it has that option; otherwise the page is handed 5,000 made-up
// requests in place of the list (the back-end makes requests only from its
// shortage analysis). It starts the reference back-end itself on a free
// loopback port with a fresh data folder (KORVANT_SERVER_BIN,
// KORVANT_DIST_DIR as in the browser tests) and builds nothing: run the
// client build first.
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { join } from 'node:path';
import { armMeasurement, BUILD_DIR, launchChromium, reportFigure, reportLoad, runBenchmark, startServer } from './support.mjs';

const REQUESTS = 5000;
const SAMPLES = 20;
const TARGET_MS = 50;

function fillWithFiller(dataDir) {
  const result = spawnSync(join(BUILD_DIR, 'korvant-bench-fill'), ['--data', dataDir, '--requests', String(REQUESTS)], {
    encoding: 'utf8',
  });
  return result.status === 0;
}

const CUSTOMERS = ['ТОВ «Зелена Долина»', 'ПП «Медова Пасіка»', 'ТОВ «Сонячна Ферма»', 'ФОП Коваленко', 'ТОВ «Молочний Край»'];
const STATUSES = ['Нова', 'Замовлено', 'В роботі', 'Отримано', 'Виконано (Заміна)'];

/** Requests as the back-end lists them, for a back-end whose filler can't make them. */
const madeUpRequests = () =>
  Array.from({ length: REQUESTS }, (_, i) => ({
    Id: REQUESTS - i,
    CreatedAt: new Date(Date.UTC(2026, 0, 1) + i * 3_600_000).toISOString(),
    OrderNumber: i % 4 ? `ЗМ-${String(10000 + i)}` : null,
    ClientName: i % 4 ? CUSTOMERS[i % CUSTOMERS.length] : null,
    OrderName: i % 4 ? `Етикетка ${i} ${40 + (i % 60)}x${30 + (i % 50)}` : null,
    MaterialName: `Плівка PP біла ${200 + (i % 40) * 10}`,
    RequiredQuantity: 100 + ((i * 37) % 5000),
    Unit: 'м.п.',
    Status: STATUSES[i % STATUSES.length],
    Notes: i % 9 ? null : `Дефіцит під замовлення ${i}`,
  }));

async function main() {
  const user = {
    name: 'bench',
    password: randomBytes(12).toString('hex'),
    role: 'Менеджер',
  };
  let filled = false;
  const server = await startServer(user, {
    prepare: (dataDir) => (filled = fillWithFiller(dataDir)),
  });
  let browser;
  try {
    reportLoad();
    browser = await launchChromium();
    const page = await browser.newPage({
      viewport: { width: 1440, height: 900 },
      locale: 'uk-UA',
    });
    if (!filled) {
      const body = JSON.stringify(madeUpRequests());
      await page.route('**/api/Procurement', (route) => route.fulfill({ status: 200, contentType: 'application/json', body }));
    }
    await page.goto(server.url);
    await page.getByLabel("Ім'я користувача").fill(user.name);
    await page.getByLabel('Пароль', { exact: true }).fill(user.password);
    await page.getByRole('button', { name: 'Увійти' }).click();
    await page.getByRole('button', { name: 'Вийти з системи' }).waitFor();
    await page.getByRole('button', { name: 'Постачання', exact: true }).click();
    await page.locator('table tbody tr').first().waitFor();
    const count = Number((await page.getByText(/^Всього:/).innerText()).replace(/\D/g, ''));
    console.log(`${count} requests (${filled ? 'bench fill' : 'handed to the page'})`);

    // Each key narrows the list to the requests with a digit, or widens it back.
    const search = page.getByRole('searchbox', {
      name: 'Пошук за замовленням, клієнтом чи матеріалом',
    });
    await search.click();
    const keys = ['1', 'Backspace', '2', 'Backspace', '7', 'Backspace', '9', 'Backspace'];
    const times = [];
    for (let i = 0; i < SAMPLES; i++) {
      await page.evaluate(armMeasurement, 'keydown');
      await page.keyboard.press(keys[i % keys.length]);
      times.push(await page.evaluate(() => window.__measured));
    }
    process.exitCode = reportFigure(`search keystroke → table (${count} requests)`, times, TARGET_MS) ? 0 : 1;
  } finally {
    await browser?.close();
    server.stop();
  }
}

runBenchmark(main);
