#!/usr/bin/env node
// Manager lists benchmark. With 10,000 repeat orders and 2,000 templates in
// the database: a search keystroke in each list → the repainted table
// (median of 20, target ≤ 50 ms), and opening the templates sub-tab → its
// first rows painted, the request included (median of 10, target ≤ 150 ms;
// the first opening reads the whole list, the others find it unchanged).
// In the price matrix with its 8 rows: a keystroke in a markup cell → the
// repainted dialog (median of 50, target ≤ 16 ms, one frame). Times are
// taken in the page with performance marks, as in the directories benchmark.
//
//   node tests/e2e/bench/manager-lists-bench.mjs
//
// It fills a fresh data folder with korvant-bench-fill (KORVANT_BUILD_DIR),
// starts the reference back-end on a free loopback port (KORVANT_SERVER_BIN,
// KORVANT_DIST_DIR as in the browser tests) and builds nothing: run the
// client build first.
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { join } from 'node:path';
import { armMeasurement, BUILD_DIR, launchChromium, reportFigure, reportLoad, runBenchmark, startServer } from './support.mjs';

const REPEAT_ORDERS = 10000;
const TEMPLATES = 2000;
const SEARCH_SAMPLES = 20;
const OPEN_SAMPLES = 10;
const MATRIX_SAMPLES = 50;

function fillDatabase(dataDir) {
  const filler = join(BUILD_DIR, 'korvant-bench-fill');
  const args = ['--data', dataDir, '--repeat-orders', String(REPEAT_ORDERS), '--templates', String(TEMPLATES)];
  const filled = spawnSync(filler, args, { encoding: 'utf8' });
  if (filled.status !== 0) throw new Error(`${filler} ${args.join(' ')} failed: ${filled.stderr || filled.stdout || filled.error}`);
}

// In the page: from a click to the first painted frame with a row (`rows`) in the table named `table`.
function armAppearance({ rows, table }) {
  window.__measured = new Promise((done) => {
    const start = () => {
      performance.mark('open-start');
      const finish = () =>
        requestAnimationFrame(() =>
          setTimeout(() => {
            performance.mark('open-end');
            done(performance.measure('open', 'open-start', 'open-end').duration);
          }, 0),
        );
      // A row of the table of that name (its own label, or its heading's words).
      const nameOf = (element) => element.getAttribute('aria-label') ?? document.getElementById(element.getAttribute('aria-labelledby'))?.textContent;
      const shown = () => [...document.querySelectorAll(rows)].some((row) => nameOf(row.closest('table')) === table);
      const observer = new MutationObserver(() => {
        if (!shown()) return;
        observer.disconnect();
        finish();
      });
      observer.observe(document.body, { childList: true, subtree: true });
    };
    document.addEventListener('click', start, { capture: true, once: true });
  });
}

const subTab = (page, name) => page.getByRole('button', { name: new RegExp(`^${name}`) }).first();
const TEMPLATE_ROW = { rows: 'table tr[aria-selected]', table: 'Шаблони етикеток' };

/** Keystrokes that each change the rows: "<prefix>1", back, "<prefix>2", back, ... */
async function searchTimes(page, box, prefix) {
  await box.fill(prefix);
  await box.click();
  await page.keyboard.press('End');
  const keys = ['1', 'Backspace', '2', 'Backspace', '3', 'Backspace', '4', 'Backspace'];
  const times = [];
  for (let i = 0; i < SEARCH_SAMPLES; i++) {
    await page.evaluate(armMeasurement, 'keydown');
    await page.keyboard.press(keys[i % keys.length]);
    times.push(await page.evaluate(() => window.__measured));
  }
  return times;
}

async function openCalculatorWithJob(page) {
  await subTab(page, 'Новий розрахунок').click();
  await page.getByText('Параметри висічки (штамп)', { exact: true }).first().click();
  await page.getByLabel('Друкарський рапорт').selectOption({ index: 1 });
  await page.getByLabel('Довж. по рапорту').fill('100');
  await page.getByLabel('Висота формату').fill('70');
  await page.getByLabel('Зазор рапорту').fill('3');
  await page.getByLabel('Струмків').fill('2');
}

async function main() {
  const user = { name: 'bench', password: randomBytes(12).toString('hex'), role: 'Менеджер' };
  const filling = Date.now();
  const server = await startServer(user, { prepare: fillDatabase });
  console.log(`filled ${REPEAT_ORDERS} repeat orders and ${TEMPLATES} templates in ${((Date.now() - filling) / 1000).toFixed(1)} s`);
  let browser;
  const met = [];
  try {
    browser = await launchChromium();
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, locale: 'uk-UA' });
    await page.goto(server.url);
    await page.getByLabel("Ім'я користувача").fill(user.name);
    await page.getByLabel('Пароль', { exact: true }).fill(user.password);
    await page.getByRole('button', { name: 'Увійти' }).click();
    await page.getByRole('button', { name: 'Менеджер', exact: true }).click();

    await subTab(page, 'Повторні замовлення').click();
    const repeatsSearch = page.getByRole('searchbox', { name: 'Пошук замовлень' });
    await page.getByRole('button', { name: 'Завантажити' }).first().waitFor({ timeout: 120_000 });
    met.push(reportFigure(`search keystroke → table (${REPEAT_ORDERS} repeat orders)`, await searchTimes(page, repeatsSearch, '0'), 50));

    const openTimes = [];
    for (let i = 0; i < OPEN_SAMPLES; i++) {
      await subTab(page, 'Холодні прорахунки').click();
      await page.getByRole('searchbox', { name: 'Пошук чернеток' }).waitFor();
      await page.evaluate(armAppearance, TEMPLATE_ROW);
      await subTab(page, 'Шаблони етикеток').click();
      openTimes.push(await page.evaluate(() => window.__measured));
    }
    reportLoad();
    console.log(`templates sub-tab, first opening (whole list read): ${openTimes[0].toFixed(1)} ms`);
    met.push(reportFigure(`opening the templates sub-tab → rows painted (${TEMPLATES} templates)`, openTimes, 150));

    const templatesSearch = page.getByRole('searchbox', { name: 'Пошук шаблонів' });
    met.push(reportFigure(`search keystroke → grouped table (${TEMPLATES} templates)`, await searchTimes(page, templatesSearch, '0'), 50));

    await openCalculatorWithJob(page);
    await page.getByRole('button', { name: 'МАТРИЦЯ ЦІН' }).click();
    const dialog = page.getByRole('dialog', { name: /^Матриця тиражів/ });
    const markup = dialog.getByRole('table', { name: '1. Стандартний розрахунок (від Націнки)' }).getByRole('textbox', { name: 'Націнка %' }).first();
    await markup.click();
    await page.keyboard.press('End');
    const matrixTimes = [];
    // "30" → "301" → "30" → "302" ...: every key changes the row's figures and the chart.
    const keys = ['1', 'Backspace', '2', 'Backspace', '5', 'Backspace'];
    for (let i = 0; i < MATRIX_SAMPLES; i++) {
      await page.evaluate(armMeasurement, ['keydown', '[role="dialog"]']);
      await page.keyboard.press(keys[i % keys.length]);
      matrixTimes.push(await page.evaluate(() => window.__measured));
    }
    met.push(reportFigure('price matrix keystroke → dialog repainted (8 rows)', matrixTimes, 16));
    process.exitCode = met.every(Boolean) ? 0 : 1;
  } finally {
    await browser?.close();
    server.stop();
  }
}

runBenchmark(main);
