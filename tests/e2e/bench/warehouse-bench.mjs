#!/usr/bin/env node
// Warehouse benchmark. With 5,000 materials, 50,000 stock history entries,
// 300 locations and 20,000 rolls in the database:
// - opening the section: from the click on its sidebar entry to the first
//   painted frame with every list loaded and the balances drawn (median of 5,
//   target ≤ 1 s);
// - a search keystroke in the balances and in the rolls table → the repainted
//   table (median of 20 each, target ≤ 50 ms);
// - a click on another rack's tab → the repainted shelf map and rolls table
//   (median of 20 over racks Z1 to Z3 in turn, so all but the first two show
//   a rack seen before; target ≤ 40 ms).
// Times are taken in the page with performance marks, as in the directories
// benchmark.
//
//   node tests/e2e/bench/warehouse-bench.mjs
//
// It fills a fresh data folder with korvant-bench-fill (KORVANT_BUILD_DIR),
// starts the reference back-end on a free loopback port (KORVANT_SERVER_BIN,
// KORVANT_DIST_DIR as in the browser tests) and builds nothing: run the
// client build first.
import { randomBytes } from 'node:crypto';
import { armMeasurement, fillWarehouse, launchChromium, reportFigure, runBenchmark, signInPage, startServer, WAREHOUSE_FILL } from './support.mjs';

const { materials: MATERIALS, history: HISTORY, racks: RACKS, rolls: ROLLS } = WAREHOUSE_FILL;
const OPEN_SAMPLES = 5;
const SAMPLES = 20;
const INPUT_TARGET_MS = 50;
const RACK_TAB_TARGET_MS = 40;
const OPEN_TARGET_MS = 1000;

// In the page: from a click to the first painted frame at which the balances
// table stands and no list is loading any more.
function armSectionReady() {
  const ready = () =>
    document.querySelector('main table') &&
    ![...document.querySelectorAll('main [role="status"]')].some((element) => element.textContent.includes('Завантаження'));
  window.__measured = new Promise((done) => {
    const start = () => {
      performance.mark('open-start');
      const observer = new MutationObserver(() => {
        if (!ready()) return;
        observer.disconnect();
        requestAnimationFrame(() =>
          setTimeout(() => {
            performance.mark('open-end');
            done(performance.measure('open', 'open-start', 'open-end').duration);
          }, 0),
        );
      });
      observer.observe(document.body, { childList: true, subtree: true, characterData: true });
    };
    document.addEventListener('click', start, { capture: true, once: true });
  });
}

/** Keystrokes that each change the rows: "<prefix>1", back, "<prefix>2", back, ... */
async function searchTimes(page, box, prefix) {
  await box.fill(prefix);
  await box.click();
  await page.keyboard.press('End');
  const keys = ['1', 'Backspace', '2', 'Backspace', '3', 'Backspace', '4', 'Backspace'];
  const times = [];
  for (let i = 0; i < SAMPLES; i++) {
    await page.evaluate(armMeasurement, 'keydown');
    await page.keyboard.press(keys[i % keys.length]);
    times.push(await page.evaluate(() => window.__measured));
  }
  return times;
}

async function main() {
  const user = { name: 'bench', password: randomBytes(12).toString('hex'), role: 'Менеджер' };
  const started = Date.now();
  const server = await startServer(user, { prepare: fillWarehouse });
  console.log(`filled ${MATERIALS} materials, ${HISTORY} history entries, ${RACKS} locations and ${ROLLS} rolls in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  let browser;
  try {
    browser = await launchChromium();
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, locale: 'uk-UA' });
    await signInPage(page, server.url, user);

    const section = page.getByRole('button', { name: 'WMS Склад', exact: true });
    const openTimes = [];
    for (let i = 0; i < OPEN_SAMPLES; i++) {
      await page.getByRole('button', { name: 'Головна', exact: true }).click();
      await page.evaluate(armSectionReady);
      await section.click();
      openTimes.push(await page.evaluate(() => window.__measured));
    }

    const balancesSearch = page.getByRole('searchbox', { name: 'Шукати за назвою матеріалу чи постачальником' });
    const balanceTimes = await searchTimes(page, balancesSearch, 'навантаження 0');
    await balancesSearch.fill('');

    await page.getByRole('button', { name: 'Управління складом (WMS)' }).click();
    const tabs = ['Стелаж Z1', 'Стелаж Z2', 'Стелаж Z3'];
    await page.getByRole('button', { name: tabs[0], exact: true }).click();
    const tabTimes = [];
    for (let i = 0; i < SAMPLES; i++) {
      await page.evaluate(armMeasurement, 'click');
      await page.getByRole('button', { name: tabs[(i + 1) % tabs.length], exact: true }).click();
      tabTimes.push(await page.evaluate(() => window.__measured));
    }

    const rollTimes = await searchTimes(page, page.getByRole('searchbox', { name: 'Пошук матеріалу чи штрихкоду' }), 'навантаження 0');

    const met = [
      reportFigure('opening the section → every list loaded and painted', openTimes, OPEN_TARGET_MS),
      reportFigure(`balances search keystroke → table (${MATERIALS} materials)`, balanceTimes, INPUT_TARGET_MS),
      reportFigure(`rack tab click → shelf map and rolls table (${RACKS / 3} locations a rack)`, tabTimes, RACK_TAB_TARGET_MS),
      reportFigure(`rolls search keystroke → table (${ROLLS} rolls)`, rollTimes, INPUT_TARGET_MS),
    ];
    process.exitCode = met.every(Boolean) ? 0 : 1;
  } finally {
    await browser?.close();
    server.stop();
  }
}

runBenchmark(main);
