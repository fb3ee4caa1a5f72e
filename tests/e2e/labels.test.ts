import { test as base, expect, type Page } from '@playwright/test';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import {
  dataCodewords,
  formatBits,
  H_DATA_CODEWORDS,
  MODE_INDICATOR,
  modeOf,
  penalty,
  readFormat,
  readSegments,
  remask,
  segmentBits,
} from './qrCheck';

// The warehouse's labels in Chromium: QR symbols read back by a real QR
// reader and checked against the standard's rules, and the print window's
// document turned into PDF pages and read with poppler. The labels and their
// dialog are drawn by a page of their own (labels-page/) with the client's
// styles, so no back-end is needed.

const ORIGIN = 'http://labels.test';

interface QrSymbol {
  version: number;
  size: number;
  mask: number;
  modules: boolean[][];
}

const test = base.extend<{ labels: Page }, { pageDir: string; workDir: string }>({
  pageDir: [
    async ({}, use) => {
      const dir = mkdtempSync(join(tmpdir(), 'korvant-labels-page-'));
      const built = spawnSync(process.execPath, [resolve(__dirname, 'labels-page/build.mjs'), dir], { encoding: 'utf8' });
      if (built.status !== 0) throw new Error(`labels page build failed: ${built.stderr}${built.stdout}`);
      await use(dir);
      rmSync(dir, { recursive: true, force: true });
    },
    { scope: 'worker' },
  ],
  // KORVANT_LABELS_OUT keeps the screenshots and PDFs in that folder for a look.
  workDir: [
    async ({}, use) => {
      const keep = process.env.KORVANT_LABELS_OUT;
      const dir = keep ? (mkdirSync(keep, { recursive: true }), keep) : mkdtempSync(join(tmpdir(), 'korvant-labels-'));
      await use(dir);
      if (!keep) rmSync(dir, { recursive: true, force: true });
    },
    { scope: 'worker' },
  ],
  labels: async ({ page, pageDir }, use) => {
    await page.context().route(`${ORIGIN}/**`, (route) => {
      const path = new URL(route.request().url()).pathname;
      const file = join(pageDir, path === '/' ? 'index.html' : path);
      const type = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' }[extname(file)] ?? 'application/octet-stream';
      try {
        return route.fulfill({ body: readFileSync(file), contentType: type });
      } catch {
        return route.fulfill({ status: 404 });
      }
    });
    await page.goto(`${ORIGIN}/`);
    await page.waitForFunction(() => 'labelsPage' in window);
    await use(page);
  },
});

const zbar = (png: string): string => execFileSync('zbarimg', ['--raw', '-q', png], { encoding: 'utf8' }).replace(/\n$/, '');

// ---------------------------------------------------------------------------
// QR symbols

const PAYLOADS = [
  'RACK-0A1B2C3D', // a location
  'R-000123', // a roll as the server numbers it
  'R-9223372036854775807', // the longest roll code the server gives (the largest row id)
  '0123456789', // digits only
  'рулон плівка bopp 0.33', // lower case and Cyrillic: bytes in UTF-8
];

test('QR labels read back as exactly their text at label sizes', async ({ labels, workDir }) => {
  for (const size of [130, 170]) {
    await labels.evaluate(([texts, s]) => window.labelsPage.showQr(texts, s), [PAYLOADS, size] as const);
    for (const [index, text] of PAYLOADS.entries()) {
      const box = labels.getByTestId(`qr-${index}`);
      // The same text stands beneath the symbol.
      await expect(box).toContainText(text);
      const png = join(workDir, `qr-${size}-${index}.png`);
      await box.screenshot({ path: png });
      expect(zbar(png), `${text} at ${size} px`).toBe(text);
    }
  }
});

test('QR symbols: level H, the smallest version, one mode and the mask of lowest penalty', async ({ labels }) => {
  for (const text of PAYLOADS) {
    const symbol = await labels.evaluate((t) => window.labelsPage.encode(t) as QrSymbol, text);
    const { version, size, mask, modules } = symbol;

    // No quiet zone: the matrix is the symbol itself, its finder in the corner.
    expect(modules).toHaveLength(17 + 4 * version);
    expect(size).toBe(17 + 4 * version);
    expect(modules[0].slice(0, 7)).toEqual(Array(7).fill(true));

    // The smallest version whose level-H capacity holds one segment of the text.
    const mode = modeOf(text);
    const smallest = H_DATA_CODEWORDS.findIndex((words, v) => v > 0 && segmentBits(text, mode) <= words * 8);
    expect(version, text).toBe(smallest);

    // Both copies of the format information say level H and the chosen mask.
    expect(readFormat(modules), text).toEqual([formatBits(mask), formatBits(mask)]);

    // One segment in the expected mode holding the whole text.
    expect(readSegments(dataCodewords(modules, mask)), text).toEqual([{ mode: MODE_INDICATOR[mode], text }]);

    // Re-masking reproduces the symbol for its own mask, and no other mask scores lower.
    expect(remask(modules, mask, mask)).toEqual(modules);
    const scores = Array.from({ length: 8 }, (_, other) => penalty(remask(modules, mask, other)));
    expect(scores[mask], `${text}: penalties ${scores.join(', ')}`).toBe(Math.min(...scores));
  }
});

// ---------------------------------------------------------------------------
// Printing

const roll = (id: number, fields: Record<string, unknown> = {}) => ({
  Id: id,
  Barcode: `R-${String(id).padStart(6, '0')}`,
  MaterialId: 1,
  MaterialName: 'Плівка BOPP прозора 20 мкм',
  MaterialUnit: 'кг',
  MaterialWidth: 0.5,
  MaterialThickness: 0.08,
  InitialQuantity: 100,
  CurrentQuantity: 100,
  Status: 'На складі',
  RackId: 5,
  RackName: 'D-2-1',
  DateAdded: '2026-03-04T10:00:00',
  ...fields,
});
const LOCATION = { Id: 5, Name: 'D-2-1', Barcode: 'RACK-0A1B2C3D', Description: '' };

type Content = { mode: string; location?: unknown; roll?: unknown; batch?: unknown[]; rolls?: unknown[] };

/** Opens the dialog, presses "Друк" and loads what the print window received into a page of its own. */
async function printWindow(labels: Page, content: Content) {
  await labels.evaluate(
    (c) =>
      window.labelsPage.showDialog({
        location: null,
        roll: null,
        batch: [],
        rolls: [],
        materials: [],
        ...c,
      } as never),
    content,
  );
  const captured = await labels.evaluate(() => window.labelsPage.capturePrint());
  expect(captured.target).toBe('_blank');
  const printed = await labels.context().newPage();
  await printed.route(`${ORIGIN}/print`, (route) => route.fulfill({ body: captured.html, contentType: 'text/html' }));
  // Stand-ins record when the document asks for the print dialog and to close.
  await printed.addInitScript(() => {
    const calls: { what: string; at: number }[] = [];
    Object.assign(window, { __calls: calls });
    window.print = () => void calls.push({ what: 'print', at: performance.now() });
    window.close = () => void calls.push({ what: 'close', at: performance.now() });
  });
  await printed.goto(`${ORIGIN}/print`);
  return printed;
}

async function pdfOf(printed: Page, file: string) {
  await printed.pdf({ path: file, preferCSSPageSize: true, printBackground: true });
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  const pages = Number(/Pages:\s+(\d+)/.exec(info)?.[1]);
  const [, width, height] = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(info) ?? [];
  const text = (page: number) =>
    execFileSync('pdftotext', ['-f', String(page), '-l', String(page), '-layout', file, '-'], { encoding: 'utf8' }).replace(/[ \t]+/g, ' ');
  return { pages, width: Number(width), height: Number(height), text };
}

const MM = 72 / 25.4;

test('a batch of three rolls prints three 110 mm pages, one label each, and the window prints itself', async ({ labels, workDir }) => {
  const batch = [roll(1), roll(2, { Status: 'Списано' }), roll(3)];
  const printed = await printWindow(labels, { mode: 'bulk_rolls', batch });
  expect(await printed.title()).toBe('Друк WMS');
  await expect.poll(() => printed.evaluate(() => (window as never as { __calls: { what: string }[] }).__calls.length)).toBe(2);
  const calls = await printed.evaluate(() => (window as never as { __calls: { what: string; at: number }[] }).__calls);
  expect(calls.map((c) => c.what)).toEqual(['print', 'close']);
  expect(calls[1].at - calls[0].at).toBeGreaterThanOrEqual(490);

  const pdf = await pdfOf(printed, join(workDir, 'batch.pdf'));
  expect(pdf.pages).toBe(3);
  // Chromium writes page sizes in whole points: 311.8 pt becomes 312.
  expect(Math.abs(pdf.width - 110 * MM)).toBeLessThan(0.5);
  expect(Math.abs(pdf.height - 110 * MM)).toBeLessThan(0.5);
  for (const page of [1, 2, 3]) {
    const codes = pdf.text(page).match(/R-\d{6}/g);
    expect(codes, `page ${page}`).toEqual([`R-00000${page}`]);
    expect(pdf.text(page)).toContain('НА СКЛАДІ');
  }
});

test('a location label keeps 8 mm of inner space on paper and a roll label 4 mm; both symbols scan from the PDF', async ({ labels, workDir }) => {
  for (const [content, padding, code] of [
    [{ mode: 'location', location: LOCATION }, 8, 'RACK-0A1B2C3D'],
    [{ mode: 'roll', roll: roll(123) }, 4, 'R-000123'],
  ] as const) {
    const printed = await printWindow(labels, content);
    await printed.emulateMedia({ media: 'print' });
    const style = await printed.locator('.wms-print-label').evaluate((block) => {
      const s = getComputedStyle(block);
      return { padding: [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft], width: s.width, height: s.height };
    });
    for (const side of style.padding) expect(Number.parseFloat(side)).toBeCloseTo((padding * 96) / 25.4, 2);
    expect(Number.parseFloat(style.width)).toBeCloseTo((110 * 96) / 25.4, 1);
    expect(Number.parseFloat(style.height)).toBeCloseTo((110 * 96) / 25.4, 1);

    const file = join(workDir, `${content.mode}.pdf`);
    const pdf = await pdfOf(printed, file);
    expect(pdf.pages).toBe(1);
    expect(pdf.text(1)).toContain(code);
    execFileSync('pdftoppm', ['-r', '200', '-png', '-singlefile', file, join(workDir, content.mode)]);
    expect(zbar(join(workDir, `${content.mode}.png`))).toBe(code);
  }
});

test('the kilogram roll prints its figures in fixed decimals', async ({ labels, workDir }) => {
  const printed = await printWindow(labels, { mode: 'roll', roll: roll(7) });
  const text = (await pdfOf(printed, join(workDir, 'kg.pdf'))).text(1);
  expect(text).toContain('2500 м.п.');
  expect(text).toContain('100.00 кг');
  expect(text).toContain('1250.0 м²');
  expect(text).toContain('04.03.2026');
});

test('the content sheet prints on A4: an empty location reads "Локація порожня", a stocked one lists its rolls', async ({
  labels,
  workDir,
}) => {
  const empty = await printWindow(labels, { mode: 'rack_content', location: LOCATION, rolls: [roll(1, { RackId: 9 })] });
  const emptyPdf = await pdfOf(empty, join(workDir, 'empty.pdf'));
  expect(emptyPdf.pages).toBe(1);
  expect(emptyPdf.width).toBeCloseTo(210 * MM, 0);
  expect(emptyPdf.height).toBeCloseTo(297 * MM, 0);
  expect(emptyPdf.text(1)).toContain('Вміст локації D-2-1');
  expect(emptyPdf.text(1)).toContain('Локація порожня');

  const stocked = await printWindow(labels, {
    mode: 'rack_content',
    location: LOCATION,
    rolls: [roll(1), roll(2, { Status: 'У виробництві' }), roll(3, { CurrentQuantity: 40 })],
  });
  const text = (await pdfOf(stocked, join(workDir, 'stocked.pdf'))).text(1);
  expect(text).toMatch(/1\. Плівка BOPP прозора 20 мкм\s+R-000001 100\.00 кг \/ 2500 м\.п\./);
  expect(text).toMatch(/2\. Плівка BOPP прозора 20 мкм\s+R-000003 40\.00 кг \/ 1000 м\.п\./);
  expect(text).not.toContain('R-000002');
});
