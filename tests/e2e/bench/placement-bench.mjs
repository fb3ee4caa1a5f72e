#!/usr/bin/env node
// Scan benchmark. In the warehouse benchmarks' database (20,000 rolls on 300
// locations, 100 a rack; 5,000 materials, 50,000 history entries), a roll's code
// is typed into the scan field as a handheld scanner does, with a location
// as the target:
// - from the scan's Enter to the first painted frame that shows its
//   confirmation at the field (median of 12, target ≤ 100 ms);
// - from the same Enter to the frame at which the target's card on the
//   shelf map counts the roll, after the locations and rolls are read again
//   (median of 12; no target, for information).
// The next scan waits until the map shows the last one, as a storekeeper
// takes the next roll.
//
//   node tests/e2e/bench/placement-bench.mjs
//
// It fills a fresh data folder (fillWarehouse in support.mjs), starts the
// reference back-end on a free loopback port (KORVANT_SERVER_BIN,
// KORVANT_DIST_DIR as in the browser tests) and builds nothing: run the
// client build first.
import { randomBytes } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { fillWarehouse, launchChromium, median, reportFigure, reportLoad, runBenchmark, signInPage, startServer, WAREHOUSE_FILL } from './support.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
const WMS_CODE = process.env.KORVANT_WMS_CODE ?? readFileSync(join(repo, 'config/wms-access-code'), 'utf8').trim();
const { racks: RACKS, rolls: ROLLS } = WAREHOUSE_FILL;
const SAMPLES = 12;
const TARGET_MS = 100;
// The demo plant's locations come first, so the second rack of the fill is
// a full hundred; its top shelf is drawn with the map at once.
const TARGET = 'Z2-10-1';

// In the page: from the Enter of the next scan to the first painted frame at
// which the field confirms the roll, and to the one at which the target's
// card counts one roll more (its chips scroll, so the new one may be out of
// view).
function armScan({ code, target }) {
  const card = () => [...document.querySelectorAll('article')].find((element) => element.textContent.includes(`(${target})`));
  const count = () => Number(/Рулонів: (\d+)/.exec(card()?.textContent ?? '')?.[1]);
  const before = count();
  const confirmed = () =>
    [...document.querySelectorAll('[role="status"]')].some((element) => element.textContent.includes(`Розміщено: ${code} →`));
  const onMap = () => count() === before + 1;
  const painted = (name) =>
    new Promise((done) =>
      requestAnimationFrame(() =>
        setTimeout(() => {
          performance.mark(name);
          done(performance.measure(name, 'scan-start', name).duration);
        }, 0),
      ),
    );
  window.__measured = new Promise((done, fail) => {
    setTimeout(() => fail(new Error(`${code} did not reach ${target} within 60 s`)), 60_000);
    const start = (event) => {
      if (event.key !== 'Enter') return;
      document.removeEventListener('keydown', start, true);
      performance.mark('scan-start');
      const times = {};
      const observer = new MutationObserver(async () => {
        if (!times.confirmed && confirmed()) times.confirmed = painted('scan-confirmed');
        if (!times.onMap && onMap()) {
          times.onMap = painted('scan-on-map');
          observer.disconnect();
          done({ confirmed: await times.confirmed, onMap: await times.onMap });
        }
      });
      observer.observe(document.body, { childList: true, subtree: true, characterData: true });
    };
    document.addEventListener('keydown', start, true);
  });
}

async function main() {
  const user = { name: 'bench', password: randomBytes(12).toString('hex'), role: 'Комірник' };
  const server = await startServer(user, { prepare: fillWarehouse });
  let browser;
  try {
    browser = await launchChromium();
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, locale: 'uk-UA' });
    await signInPage(page, server.url, user);
    await page.getByRole('button', { name: 'Вийти з системи' }).waitFor();

    const read = async (path) => (await page.request.get(server.origin + path, { headers: { 'X-WMS-Auth': WMS_CODE } })).json();
    const racks = await read('/api/Wms/racks');
    const target = racks.find((rack) => rack.Name === TARGET);
    if (!target) throw new Error(`no location ${TARGET} among ${JSON.stringify(racks).slice(0, 300)}`);
    const rolls = (await read('/api/Wms/rolls')).filter((roll) => roll.Status === 'На складі' && roll.RackId !== target.Id).slice(0, SAMPLES);

    await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();
    await page.getByRole('button', { name: 'Управління складом (WMS)' }).click();
    await page.getByRole('button', { name: 'Розміщення' }).click();
    const field = page.getByLabel('Код з етикетки');
    await field.waitFor();
    await page.getByRole('cell', { name: /^R-/ }).first().waitFor({ timeout: 120_000 });
    await field.focus();
    await page.keyboard.type(target.Barcode);
    await page.keyboard.press('Enter');
    await page.getByRole('status').filter({ hasText: `Ціль: ${TARGET}` }).waitFor();

    const confirmed = [];
    const onMap = [];
    for (const roll of rolls) {
      await page.keyboard.type(roll.Barcode);
      await page.evaluate(armScan, { code: roll.Barcode, target: TARGET });
      await page.keyboard.press('Enter');
      const times = await page.evaluate(() => window.__measured);
      confirmed.push(times.confirmed);
      onMap.push(times.onMap);
    }

    reportLoad();
    const met = reportFigure(`scan → confirmation at the field (${ROLLS} rolls, ${RACKS / 3} locations a rack)`, confirmed, TARGET_MS);
    console.log(
      `scan → roll on the shelf map, lists read again: median ${median(onMap).toFixed(1)} ms of ${onMap.length} (min ${Math.min(...onMap).toFixed(1)}, max ${Math.max(...onMap).toFixed(1)})`,
    );
    process.exitCode = met ? 0 : 1;
  } finally {
    await browser?.close();
    server.stop();
  }
}

runBenchmark(main);
