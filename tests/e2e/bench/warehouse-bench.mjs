#!/usr/bin/env node
// Warehouse benchmark. With 5,000 materials, 50,000 stock history entries,
// 300 locations and 20,000 rolls in the database:
// - opening the section with nothing kept from before (the page reloaded):
//   from the click on its sidebar entry to the first painted frame with every
//   list the balances need loaded and the balances drawn (median of 10,
//   target ≤ 600 ms); opening it again with every list unchanged, each
//   answered 304 (median of 10); and the cold opening once more in a page
//   the test driver does not record, as a user's window is not (median of 10);
// - a write-off from the balances: from the click on "Провести витрату" to
//   the first painted frame that shows the new balance with the section's
//   lists read again (median of 10, target ≤ 400 ms);
// - opening the receipt journal, which reads the whole history (median of 10,
//   after a write-off each, so that the history has changed);
// - a search keystroke in the balances and in the rolls table → the repainted
//   table (median of 20 each, target ≤ 50 ms);
// - a click on another rack's tab → the repainted shelf map and rolls table
//   (median of 20 over racks Z1 to Z3 in turn, so all but the first two show
//   a rack seen before; target ≤ 40 ms).
// Times are taken in the page with performance marks, as in the directories
// benchmark; the load average is printed with them.
//
//   node tests/e2e/bench/warehouse-bench.mjs
//
// It fills a fresh data folder with korvant-bench-fill (KORVANT_BUILD_DIR),
// starts the reference back-end on a free loopback port (KORVANT_SERVER_BIN,
// KORVANT_DIST_DIR as in the browser tests) and builds nothing: run the
// client build first.
import { randomBytes } from 'node:crypto';
import {
  armMeasurement,
  fillWarehouse,
  launchChromium,
  reportFigure,
  reportLoad,
  runBenchmark,
  signInPage,
  startServer,
  unrecordedPage,
  WAREHOUSE_FILL,
} from './support.mjs';

const { materials: MATERIALS, history: HISTORY, racks: RACKS, rolls: ROLLS } = WAREHOUSE_FILL;
const OPEN_SAMPLES = 10;
const SAMPLES = 20;
const INPUT_TARGET_MS = 50;
const RACK_TAB_TARGET_MS = 40;
const OPEN_TARGET_MS = 600;
const WRITE_OFF_TARGET_MS = 400;

/** The warehouse's code has arrived, and a moment has passed for it to be run. */
const SECTION_CODE_LOADED = () =>
  performance.getEntriesByType('resource').some((entry) => /\/WarehousePage-[^/]*\.js$/.test(entry.name) && performance.now() - entry.responseEnd > 100);

/** Nothing is loading: no loading text and the refresh button's icon at rest. */
const SETTLED = `![...document.querySelectorAll('main [role="status"]')].some((element) => element.textContent.includes('Завантаження')) && !document.querySelector('main .animate-spin')`;
/** The balances table stands and no list is loading any more. */
const balancesReady = `document.querySelector('main table') && ${SETTLED}`;

// In the page: from a click to the first painted frame at which `ready` holds
// (the balances table stands and no list is loading any more, by default).
// `condition` is the text of an expression, or (in a page driven over the
// browser's protocol) the function itself.
function armSectionReady(condition) {
  const ready = typeof condition === 'function' ? condition : new Function(`return ${condition}`);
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
      observer.observe(document.body, { childList: true, subtree: true, characterData: true, attributes: true });
    };
    document.addEventListener('click', start, { capture: true, once: true });
  });
}

/** The figure the armed measurement took; a paint that never comes fails the run instead of holding it. */
const measured = (page) =>
  page.evaluate(() => Promise.race([window.__measured, new Promise((_, fail) => setTimeout(() => fail(new Error('nothing painted within 60 s')), 60_000))]));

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
    times.push(await measured(page));
  }
  return times;
}

async function main() {
  // A storekeeper: the write-offs are theirs to book.
  const user = { name: 'bench', password: randomBytes(12).toString('hex'), role: 'Комірник' };
  const started = Date.now();
  const server = await startServer(user, { prepare: fillWarehouse });
  console.log(`filled ${MATERIALS} materials, ${HISTORY} history entries, ${RACKS} locations and ${ROLLS} rolls in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  let browser;
  try {
    browser = await launchChromium();
    // The cold opening in a page the driver does not record (see unrecordedPage),
    // alone in the browser.
    const quiet = await unrecordedPage(browser);
    const button = (name) =>
      `[...document.querySelectorAll('button')].find((b) => b.getAttribute('aria-label') === ${JSON.stringify(name)} || b.textContent.trim() === ${JSON.stringify(name)})`;
    await quiet.signIn(server.url, user);
    const unrecordedOpenTimes = [];
    // The first opening after the back-end started builds its lists' answers: it is not counted.
    for (let i = -1; i < OPEN_SAMPLES; i++) {
      await quiet.reload();
      await quiet.waitFor(`document.readyState === 'complete' && !document.querySelector('[data-prerendered]') && ${button('Головна')} && (${SECTION_CODE_LOADED})()`);
      await quiet.evaluate(`${button('Головна')}.click()`);
      await quiet.evaluate(`(${armSectionReady})(() => ${balancesReady})`);
      await quiet.evaluate(`${button('WMS Склад')}.click()`);
      const time = await quiet.evaluate('window.__measured');
      if (i >= 0) unrecordedOpenTimes.push(time);
    }
    await quiet.close();

    const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, locale: 'uk-UA' });
    await signInPage(page, server.url, user);

    await page.getByRole('button', { name: 'Головна', exact: true }).waitFor({ timeout: 120_000 });
    reportLoad();
    const section = page.getByRole('button', { name: 'WMS Склад', exact: true });
    /**
     * Opens the section from the dashboard; a reload first forgets every list
     * the page kept. The frame loads the section's code when it is idle after
     * loading; the opening is timed once that is done, as a person does not
     * click within a fifth of a second of a reload.
     */
    const openTimes = async (fresh) => {
      const times = [];
      for (let i = 0; i < OPEN_SAMPLES; i++) {
        if (fresh) await page.reload();
        await page.waitForFunction(SECTION_CODE_LOADED);
        await page.getByRole('button', { name: 'Головна', exact: true }).click({ timeout: 120_000 });
        await page.evaluate(armSectionReady, balancesReady);
        await section.click();
        times.push(await measured(page));
      }
      return times;
    };
    const coldOpenTimes = await openTimes(true);
    const warmOpenTimes = await openTimes(false);

    // Write-offs of 1 from one material: the new balance shows, the lists are read again.
    const materials = await (await page.request.get(`${server.origin}/api/Materials`)).json();
    const material = materials.find((entry) => (entry.quantity ?? 0) > 100);
    const balancesSearch = page.getByRole('searchbox', { name: 'Шукати за назвою матеріалу чи постачальником' });
    await balancesSearch.fill(material.name);
    await page.getByRole('cell', { name: material.name, exact: true }).click();
    const writeOff = async () => {
      await page.getByRole('button', { name: '- Витрата' }).click();
      const dialog = page.getByRole('dialog', { name: 'Реєстрація витрати матеріалу' });
      await dialog.getByLabel('Коментар / Причина').fill('Бенчмарк');
      return dialog.getByRole('button', { name: 'Провести витрату' });
    };
    const writeOffTimes = [];
    let balance = material.quantity;
    for (let i = 0; i < OPEN_SAMPLES; i++) {
      const send = await writeOff();
      balance -= 1;
      // The material's row has a cell that reads as the new balance (digit groups and decimal comma aside).
      const newBalance = `[...document.querySelectorAll('main tr')].some((row) => row.textContent.includes(${JSON.stringify(material.name)}) &&
        [...row.cells].some((cell) => cell.textContent.replace(/\\s/g, '').replace(',', '.') === ${JSON.stringify(balance.toFixed(3))})) && ${SETTLED}`;
      await page.evaluate(armSectionReady, newBalance);
      await send.click();
      writeOffTimes.push(await measured(page));
    }

    // The journal after a write-off each time: the whole history is read anew.
    const journalTimes = [];
    const journal = page.getByRole('button', { name: 'Прихідні накладні (Журнал)' });
    const journalReady = `document.querySelector('main table') && ${SETTLED}`;
    for (let i = 0; i < OPEN_SAMPLES; i++) {
      await page.getByRole('button', { name: 'Складські залишки' }).click();
      await balancesSearch.fill(material.name);
      await page.getByRole('cell', { name: material.name, exact: true }).click();
      await (await writeOff()).click();
      await page.getByText('Витрату успішно зареєстровано!').waitFor();
      await page.waitForFunction(SETTLED);
      await page.evaluate(armSectionReady, journalReady);
      await journal.click();
      journalTimes.push(await measured(page));
    }
    await page.getByRole('button', { name: 'Складські залишки' }).click();

    const balanceTimes = await searchTimes(page, balancesSearch, 'навантаження 0');
    await balancesSearch.fill('');

    await page.getByRole('button', { name: 'Управління складом (WMS)' }).click();
    const tabs = ['Стелаж Z1', 'Стелаж Z2', 'Стелаж Z3'];
    await page.getByRole('button', { name: tabs[0], exact: true }).click();
    const tabTimes = [];
    for (let i = 0; i < SAMPLES; i++) {
      await page.evaluate(armMeasurement, 'click');
      await page.getByRole('button', { name: tabs[(i + 1) % tabs.length], exact: true }).click();
      tabTimes.push(await measured(page));
    }

    const rollTimes = await searchTimes(page, page.getByRole('searchbox', { name: 'Пошук матеріалу чи штрихкоду' }), 'навантаження 0');

    const met = [
      reportFigure('opening the section, nothing kept → every list loaded and painted', coldOpenTimes, OPEN_TARGET_MS),
      reportFigure('opening the section again, every list unchanged (304) → painted', warmOpenTimes, OPEN_TARGET_MS),
      reportFigure('opening the section, nothing kept, in a page the driver does not record → painted', unrecordedOpenTimes, OPEN_TARGET_MS),
      reportFigure('write-off → new balance shown, lists read again', writeOffTimes, WRITE_OFF_TARGET_MS),
      reportFigure(`balances search keystroke → table (${MATERIALS} materials)`, balanceTimes, INPUT_TARGET_MS),
      reportFigure(`rack tab click → shelf map and rolls table (${RACKS / 3} locations a rack)`, tabTimes, RACK_TAB_TARGET_MS),
      reportFigure(`rolls search keystroke → table (${ROLLS} rolls)`, rollTimes, INPUT_TARGET_MS),
    ];
    // No goal of its own: the time the journal takes now that opening the section no longer pays it.
    reportFigure(`receipt journal opened after a write-off → whole history (${HISTORY} entries) read and painted`, journalTimes, OPEN_TARGET_MS);
    process.exitCode = met.every(Boolean) ? 0 : 1;
  } finally {
    await browser?.close();
    server.stop();
  }
}

runBenchmark(main);
