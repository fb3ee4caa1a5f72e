#!/usr/bin/env node
// Warehouse labels benchmark, in Chromium on the labels page (labels-page/,
// built here into a temporary folder; no back-end): the encoding of one QR
// symbol over the label payloads (median, target ≤ 0.2 ms), the print dialog
// with 100 freshly received rolls from opening to its painted preview (median
// of 10, target ≤ 500 ms), and the writing of their print document into the
// print window (median of 10, target ≤ 200 ms).
//
//   node tests/e2e/bench/labels-bench.mjs
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, reportFigure } from './support.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const PAYLOADS = ['RACK-0A1B2C3D', 'R-000123', 'R-9223372036854775807', '0123456789', 'рулон плівка bopp 0.33'];
const ROLLS = 100;
const SAMPLES = 10;
const QR_TARGET_MS = 0.2;
const PREVIEW_TARGET_MS = 500;
const PRINT_TARGET_MS = 200;

const pageDir = mkdtempSync(join(tmpdir(), 'korvant-labels-bench-'));
const built = spawnSync(process.execPath, [join(here, '../labels-page/build.mjs'), pageDir], { encoding: 'utf8' });
if (built.status !== 0) throw new Error(`labels page build failed: ${built.stderr}${built.stdout}`);

const browser = await launchChromium();
let met = true;
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  await page.route('http://labels.test/**', (route) => {
    const path = new URL(route.request().url()).pathname;
    const file = join(pageDir, path === '/' ? 'index.html' : path);
    const type = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' }[extname(file)];
    return route.fulfill({ body: readFileSync(file), contentType: type });
  });
  await page.goto('http://labels.test/');
  await page.waitForFunction(() => 'labelsPage' in window);

  // The page's clock is coarse, so each sample times a run of encodings.
  const perSymbol = await page.evaluate((texts) => {
    const samples = [];
    for (let round = 0; round < 30; round++) {
      const start = performance.now();
      for (let i = 0; i < 20; i++) for (const text of texts) window.labelsPage.encode(text);
      samples.push((performance.now() - start) / (20 * texts.length));
    }
    return samples;
  }, PAYLOADS);
  met = reportFigure(`QR symbol, level H, ${PAYLOADS.length} label payloads`, perSymbol, QR_TARGET_MS) && met;

  const batch = Array.from({ length: ROLLS }, (_, i) => ({
    Id: i + 1,
    Barcode: `R-${String(i + 1).padStart(9, '0')}`,
    MaterialId: 1,
    MaterialName: `Плівка BOPP прозора ${20 + (i % 5)} мкм`,
    MaterialUnit: 'кг',
    MaterialWidth: 0.33 + (i % 3) * 0.1,
    MaterialThickness: 0.018,
    InitialQuantity: 80 + i,
    CurrentQuantity: 80 + i,
    Status: 'На складі',
    RackId: null,
    RackName: null,
    DateAdded: null,
  }));
  const preview = [];
  const print = [];
  for (let i = 0; i < SAMPLES + 1; i++) {
    const ms = await page.evaluate(
      (rolls) => window.labelsPage.showDialog({ mode: 'bulk_rolls', location: null, roll: null, batch: rolls, rolls: [], materials: [] }),
      batch,
    );
    const captured = await page.evaluate(() => window.labelsPage.capturePrint());
    if (captured.html.split('class="wms-print-label"').length - 1 !== ROLLS) throw new Error('print document lacks labels');
    // The first round warms the page up and is not counted.
    if (i === 0) continue;
    preview.push(ms);
    print.push(captured.ms);
  }
  met = reportFigure(`Print dialog with ${ROLLS} roll labels, open to painted preview`, preview, PREVIEW_TARGET_MS) && met;
  met = reportFigure(`Print document of ${ROLLS} roll labels written`, print, PRINT_TARGET_MS) && met;
} finally {
  await browser.close();
  rmSync(pageDir, { recursive: true, force: true });
}
process.exitCode = met ? 0 : 1;
