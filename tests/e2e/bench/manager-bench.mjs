#!/usr/bin/env node
// Manager calculator benchmark: after a full calculation, the time from a
// click on an include flag of module 7 to the repainted description (the job
// is costed again on every toggle), median of 40, target ≤ 16 ms (one frame).
// The start is marked when the click arrives and the end at the first
// animation frame after the description changed, with the performance API.
//
//   node tests/e2e/bench/manager-bench.mjs
//
// It starts the reference back-end itself on a free loopback port with a
// fresh data folder (KORVANT_SERVER_BIN, KORVANT_DIST_DIR as in the browser
// tests) and builds nothing: run the client build first.
import { randomBytes } from 'node:crypto';
import { launchChromium, reportFigure, runBenchmark, startServer } from './support.mjs';

const SAMPLES = 40;
const TARGET_MS = 16;

// In the page: start at the click, end after the frame that follows the description's change.
function armMeasurement() {
  window.__measured = new Promise((done) => {
    const start = () => {
      performance.mark('toggle-start');
      const observer = new MutationObserver(() => {
        observer.disconnect();
        requestAnimationFrame(() =>
          setTimeout(() => {
            performance.mark('toggle-end');
            done(performance.measure('toggle', 'toggle-start', 'toggle-end').duration);
          }, 0),
        );
      });
      observer.observe(document.querySelector('pre'), { childList: true, subtree: true, characterData: true });
    };
    document.addEventListener('click', start, { capture: true, once: true });
  });
}

async function main() {
  const user = { name: 'bench', password: randomBytes(12).toString('hex'), role: 'Менеджер' };
  const server = await startServer(user);
  let browser;
  try {
    browser = await launchChromium();
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, locale: 'uk-UA' });
    await page.goto(server.url);
    await page.getByLabel("Ім'я користувача").fill(user.name);
    await page.getByLabel('Пароль', { exact: true }).fill(user.password);
    await page.getByRole('button', { name: 'Увійти' }).click();
    await page.getByRole('button', { name: 'Менеджер', exact: true }).click();
    await page.getByRole('button', { name: /Новий розрахунок.*Створити/ }).click();

    // A four-colour job on the demo plant: 100 × 70 mm in two lanes on Z 96.
    const module = (n) => page.getByRole('button', { name: new RegExp(`^Модуль ${n}`) }).click();
    const back = () => page.getByRole('button', { name: 'Назад до всіх модулів' }).click();
    await module(2);
    await page.getByLabel('Фарб').fill('4');
    await page.getByLabel('Основна самоклейка').selectOption({ index: 1 });
    await back();
    await module(5);
    await page.getByLabel('Друкарський рапорт').selectOption({ label: 'Z 96 (304.8 мм)' });
    await page.getByLabel('Довж. по рапорту').fill('100');
    await page.getByLabel('Висота формату').fill('70');
    await page.getByLabel('Зазор рапорту').fill('3');
    await page.getByLabel('Струмків').fill('2');
    await page.getByRole('button', { name: 'РОЗРАХУВАТИ' }).click();
    await page.getByText('Собівартість:', { exact: true }).waitFor();
    await back();
    await module(7);

    const flags = ['Фарби', 'Штамп', 'Кліше', 'Енергія', 'Порізка'];
    const times = [];
    for (let i = 0; i < SAMPLES; i++) {
      await page.evaluate(armMeasurement);
      await page.getByLabel(flags[i % flags.length], { exact: true }).click();
      times.push(await page.evaluate(() => window.__measured));
    }
    const met = reportFigure('include flag toggle → re-costed description painted', times, TARGET_MS);
    process.exitCode = met ? 0 : 1;
  } finally {
    await browser?.close();
    server.stop();
  }
}

runBenchmark(main);
