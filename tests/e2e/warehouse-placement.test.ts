import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Locator, Page } from '@playwright/test';
import { expect, shownAlert, signIn, test } from './harness';
import { call, card, makeRack, openManagement, tag } from './warehouseSetup';

// Putting rolls on the shelves by scanning their labels, against the
// reference back-end: the labels of a new receipt and of a location are
// printed to PDF and read back with zbarimg, and what they carry is typed into
// the scan field the way a handheld scanner does (the code, then Enter).

interface ListedRoll {
  Barcode: string;
  MaterialId: number;
  Status: string;
  RackId: number | null;
  RackName: string | null;
}
interface ListedRack {
  Id: number;
  Name: string;
  Barcode: string;
}

let workDir = '';
test.beforeAll(() => {
  workDir = mkdtempSync(join(tmpdir(), 'korvant-placement-'));
});
test.afterAll(() => rmSync(workDir, { recursive: true, force: true }));

/** The print window prints and closes itself; stand-ins keep it open so it can be printed to PDF. */
async function keepPrintWindows(page: Page) {
  await page.addInitScript(() => {
    const open = window.open.bind(window);
    window.open = (...args: Parameters<typeof window.open>) => {
      const opened = open(...args);
      if (opened) {
        opened.print = () => {};
        opened.close = () => {};
      }
      return opened;
    };
  });
}

/** The pitch of every tone the page starts. */
async function listenForTones(page: Page) {
  await page.addInitScript(() => {
    const tones: number[] = [];
    Object.assign(window, { __tones: tones });
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (this: OscillatorNode, ...args: Parameters<OscillatorNode['start']>) {
      tones.push(this.frequency.value);
      return start.apply(this, args);
    };
  });
}
const tones = (page: Page) => page.evaluate(() => (window as unknown as { __tones: number[] }).__tones);
const OK_TONE = 1320;
const ERROR_TONE = 220;

/** Presses "Друк" in a print dialog, prints the window it opens to PDF and reads the QR symbol of each page. */
async function printedCodes(page: Page, dialog: Locator, name: string): Promise<string[]> {
  const [printed] = await Promise.all([page.waitForEvent('popup'), dialog.getByRole('button', { name: 'Друк' }).click()]);
  await expect(printed).toHaveTitle('Друк WMS');
  await printed.waitForLoadState();
  const pdf = join(workDir, `${name}.pdf`);
  await printed.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  await printed.close();
  execFileSync('pdftoppm', ['-r', '200', '-png', pdf, join(workDir, name)]);
  const pages = readdirSync(workDir)
    .filter((file) => file.startsWith(`${name}-`) && file.endsWith('.png'))
    .sort();
  return pages.map((png) => execFileSync('zbarimg', ['--raw', '-q', join(workDir, png)], { encoding: 'utf8' }).trim());
}

const subView = (page: Page, name: string) => page.getByRole('navigation', { name: 'Розділи складу' }).getByRole('button', { name });
const scanPanel = (page: Page) => page.getByRole('region', { name: 'Розміщення рулонів' });
const said = (page: Page) => scanPanel(page).getByRole('status');
const log = (page: Page) => scanPanel(page).getByRole('list', { name: 'Останні скани' });

/** What a handheld scanner does: types the code into the focused field, then Enter. */
async function scan(page: Page, code: string) {
  await page.keyboard.type(code);
  await page.keyboard.press('Enter');
}

async function startScanning(page: Page) {
  await page.getByRole('button', { name: 'Розміщення' }).click();
  await expect(scanPanel(page).getByLabel('Код з етикетки')).toBeFocused();
}

/** Books a receipt of `count` rolls of 40 kg through the receipt form; the labels dialog is left open. */
async function bookReceiptWithRolls(page: Page, material: string, count: number, placeAt?: string) {
  await subView(page, 'Прихідні накладні (Журнал)').click();
  await page.getByRole('button', { name: 'Створити приходну накладну' }).click();
  const dialog = page.getByRole('dialog', { name: 'Нова прихідна накладна' });
  await dialog.getByLabel('Категорія (Фільтр)').selectOption('');
  await dialog.getByLabel('Оберіть матеріал').selectOption({ label: `${material} (Плівка)` });
  await dialog.getByRole('switch', { name: 'Створити WMS етикетки для рулонів' }).check();
  await dialog.getByLabel('Кількість рулонів, група 1').fill(String(count));
  await dialog.getByLabel('Розмір рулону, група 1').fill('40');
  await expect(dialog.getByLabel('Розмістити одразу, група 1')).toHaveValue('');
  if (placeAt) await dialog.getByLabel('Розмістити одразу, група 1').selectOption({ label: placeAt });
  await dialog.getByRole('button', { name: 'Зберегти' }).click();
  await expect(page.getByText('Прихід оформлено та створено рулони!', { exact: true })).toBeVisible();
  return page.getByRole('dialog', { name: 'Друк етикеток рулонів' });
}

const rollsOf = async (page: Page, korvant: Parameters<typeof call>[1], materialId: number) =>
  (await call<ListedRoll[]>(page, korvant, 'GET', '/api/Wms/rolls')).filter((roll) => roll.MaterialId === materialId);

test('the printed labels of a new receipt and of a location, scanned, put the rolls on that location', async ({ page, korvant }) => {
  await keepPrintWindows(page);
  await listenForTones(page);
  await signIn(page, korvant.user);
  // A short name: the location label holds about eight letters of it on one line.
  const { prefix, material, materialId } = await makeRack(page, korvant, ['1-1', '2-1'], [], tag().slice(0, 2));
  const [shelf, other] = [`${prefix}-2-1`, `${prefix}-1-1`];
  await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();

  const labels = await bookReceiptWithRolls(page, material, 3);
  const rollCodes = await printedCodes(page, labels, 'rolls');
  expect([...rollCodes].sort()).toEqual((await rollsOf(page, korvant, materialId)).map((roll) => roll.Barcode).sort());
  await labels.getByRole('button', { name: 'Закрити' }).last().click();

  await subView(page, 'Управління складом (WMS)').click();
  await openManagement(page, prefix);
  await card(page, shelf).getByRole('button', { name: /Місце 1/ }).click();
  await page.getByRole('button', { name: 'Друк QR локації' }).click();
  const locationLabel = page.getByRole('dialog', { name: 'Друк етикетки локації' });
  const locationCodes = await printedCodes(page, locationLabel, 'location');
  expect(locationCodes).toHaveLength(1);
  const locationCode = locationCodes[0]!;
  expect(locationCode).toMatch(/^RACK-[0-9A-F]{8}$/);
  await locationLabel.getByRole('button', { name: 'Закрити' }).last().click();

  // The location, then each roll, one after another as fast as the scanner types.
  await startScanning(page);
  await scan(page, locationCode);
  for (const code of rollCodes) await scan(page, code);
  await expect(said(page)).toHaveText(`Розміщено: ${rollCodes[2]} → ${shelf}`);
  await expect(log(page).getByRole('listitem')).toHaveText(
    [...rollCodes.map((code) => new RegExp(`Розміщено: ${code} → ${shelf}$`)).reverse(), new RegExp(`Ціль: ${shelf}. Скануйте рулони$`)],
  );
  await expect(scanPanel(page).getByText(shelf, { exact: true })).toBeVisible();
  await expect(scanPanel(page).getByLabel('Код з етикетки')).toBeFocused();
  expect(await tones(page)).toEqual(Array(4).fill(OK_TONE));

  await expect(card(page, shelf)).toContainText('Рулонів: 3');
  for (const code of rollCodes) await expect(card(page, shelf).getByRole('button', { name: new RegExp(code) })).toBeVisible();
  await expect(page.getByRole('heading', { name: `Вміст локації ${shelf}` })).toBeVisible();
  for (const code of rollCodes) await expect(page.getByRole('row').filter({ hasText: code })).toContainText(shelf);

  // A roll first, then the location it goes to: only that roll moves, and the target stays.
  const otherCode = (await call<ListedRack[]>(page, korvant, 'GET', '/api/Wms/racks')).find((rack) => rack.Name === other)!.Barcode;
  await scan(page, rollCodes[0]!);
  await expect(said(page)).toHaveText(`Розміщено: ${rollCodes[0]} → ${shelf}`);
  await scanPanel(page).getByRole('button', { name: 'Скинути ціль' }).click();
  await expect(scanPanel(page).getByLabel('Код з етикетки')).toBeFocused();
  await scan(page, rollCodes[0]!);
  await expect(said(page)).toHaveText(`Рулон ${rollCodes[0]}: тепер відскануйте локацію`);
  await scan(page, otherCode);
  await expect(said(page)).toHaveText(`Розміщено: ${rollCodes[0]} → ${other}`);
  await expect(card(page, shelf)).toContainText('Рулонів: 2');
  await expect(card(page, other)).toContainText('Рулонів: 1');

  // The roll's moves, newest first, from its row in the rolls table.
  await expect(page.getByRole('heading', { name: `Вміст локації ${other}` })).toBeVisible();
  await page.getByRole('row').filter({ hasText: rollCodes[0]! }).getByRole('button', { name: 'Переміщення' }).click();
  const moves = page.getByRole('dialog', { name: `Переміщення рулону ${rollCodes[0]}` });
  await expect(moves.getByRole('row')).toHaveText([
    /Дата.*Звідки.*Куди.*Хто/,
    new RegExp(`${shelf}${other}${korvant.user.name}$`),
    new RegExp(`Без локації${shelf}${korvant.user.name}$`),
  ]);
  await page.keyboard.press('Escape');
  await expect(moves).toHaveCount(0);
});

test('every mistake is said at the field and changes nothing, a server without the route included', async ({ page, korvant }) => {
  await listenForTones(page);
  await signIn(page, korvant.user);
  const { prefix, rolls } = await makeRack(page, korvant, ['1-1'], ['1-1']);
  const shelf = `${prefix}-1-1`;
  const racks = await call<ListedRack[]>(page, korvant, 'GET', '/api/Wms/racks');
  const shelfCode = racks.find((rack) => rack.Name === shelf)!.Barcode;
  let unknownCode = 'RACK-00000000';
  for (let n = 1; racks.some((rack) => rack.Barcode === unknownCode); n++) unknownCode = `RACK-${n.toString(16).toUpperCase().padStart(8, '0')}`;
  const before = await call<ListedRoll[]>(page, korvant, 'GET', '/api/Wms/rolls');
  const writtenOff = before.find((roll) => roll.Status === 'Списано')!.Barcode;

  await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();
  await openManagement(page, prefix);
  await startScanning(page);
  await scan(page, shelfCode);
  await expect(said(page)).toHaveText(`Ціль: ${shelf}. Скануйте рулони`);

  const mistakes: [string, string][] = [
    [unknownCode, `Невідома локація: ${unknownCode}`],
    ['R-999999999', 'Помилка розміщення: Рулон зі штрихкодом R-999999999 не знайдено'],
    [writtenOff, `Помилка розміщення: Рулон ${writtenOff} має статус «Списано»: розміщувати можна лише рулони «На складі»`],
    ['привіт', 'Невідомий код «привіт»: очікується локація (RACK-…) або рулон (R-…)'],
  ];
  for (const [typed, words] of mistakes) {
    await scan(page, typed);
    await expect(said(page)).toHaveText(words);
    await expect(scanPanel(page).getByText(shelf, { exact: true })).toBeVisible();
  }
  // A mistake sounds twice, low.
  expect(await tones(page)).toEqual([OK_TONE, ...Array(2 * mistakes.length).fill(ERROR_TONE)]);

  // An older back-end answers as for any path it does not know.
  for (const answer of [
    { status: 404, body: 'Ресурс не знайдено' },
    { status: 405, body: '' },
  ]) {
    await page.route('**/api/Wms/rolls/*/location', (route) => route.fulfill({ ...answer, contentType: 'text/plain; charset=utf-8' }));
    await scan(page, rolls[0]!.Barcode);
    await expect(said(page)).toHaveText('Цей сервер не підтримує розміщення рулонів');
    await page.unroute('**/api/Wms/rolls/*/location');
  }
  await page.route('**/api/Wms/rolls/*/moves', (route) => route.fulfill({ status: 404, body: 'Ресурс не знайдено' }));
  await page.getByRole('row').filter({ hasText: rolls[0]!.Barcode }).getByRole('button', { name: 'Переміщення' }).click();
  await expect(page.getByRole('dialog', { name: `Переміщення рулону ${rolls[0]!.Barcode}` }).getByRole('alert')).toHaveText(
    'Цей сервер не підтримує розміщення рулонів',
  );
  await page.keyboard.press('Escape');

  expect(await call<ListedRoll[]>(page, korvant, 'GET', '/api/Wms/rolls')).toEqual(before);
  for (const code of [writtenOff, rolls[0]!.Barcode]) {
    expect(await call<unknown[]>(page, korvant, 'GET', `/api/Wms/rolls/${code}/moves`)).toEqual([]);
  }
});

test('a receipt puts its new rolls on a location at once; without the route it books them as before', async ({ page, korvant }) => {
  await signIn(page, korvant.user);
  const { prefix, material, materialId, locations } = await makeRack(page, korvant, ['1-1'], []);
  const shelf = `${prefix}-1-1`;
  await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();

  const labels = await bookReceiptWithRolls(page, material, 2, shelf);
  await labels.getByRole('button', { name: 'Закрити' }).last().click();
  expect((await rollsOf(page, korvant, materialId)).map((roll) => roll.RackName)).toEqual([shelf, shelf]);

  const placements: string[] = [];
  await page.route('**/api/Wms/rolls/*/location', (route) => {
    placements.push(route.request().url());
    return route.fulfill({ status: 404, body: 'Ресурс не знайдено' });
  });
  // Nothing asked of the route when no location is chosen: the receipt goes as it always did.
  await (await bookReceiptWithRolls(page, material, 1)).getByRole('button', { name: 'Закрити' }).last().click();
  expect(placements).toEqual([]);
  await expect(shownAlert(page)).toHaveCount(0);

  await bookReceiptWithRolls(page, material, 1, shelf);
  await expect(page.getByRole('alert').filter({ hasText: 'Рулони створено, але розміщено 0 з 1: Цей сервер не підтримує розміщення рулонів' })).toBeVisible();
  expect(placements).toHaveLength(1);
  const rolls = await rollsOf(page, korvant, materialId);
  expect(rolls.map((roll) => roll.RackId)).toEqual([locations['1-1'], locations['1-1'], null, null]);
});

test('at 360 px the scan field, the target and the last scans fit the screen', async ({ page, korvant }) => {
  await page.setViewportSize({ width: 360, height: 640 });
  await signIn(page, korvant.user);
  const { prefix, rolls } = await makeRack(page, korvant, ['1-1'], [null, null]);
  const shelf = `${prefix}-1-1`;
  const shelfCode = (await call<ListedRack[]>(page, korvant, 'GET', '/api/Wms/racks')).find((rack) => rack.Name === shelf)!.Barcode;
  // The sidebar starts folded to its icons on a screen this narrow.
  await expect(page.locator('aside')).toHaveCSS('width', '64px');

  await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();
  await subView(page, 'Управління складом (WMS)').click();
  await startScanning(page);
  await scan(page, shelfCode);
  for (const roll of rolls) await scan(page, roll.Barcode);
  await expect(said(page)).toHaveText(`Розміщено: ${rolls[1]!.Barcode} → ${shelf}`);

  for (const part of [scanPanel(page).getByLabel('Код з етикетки'), scanPanel(page).getByText(shelf, { exact: true }), said(page), log(page)]) {
    await expect(part).toBeInViewport({ ratio: 1 });
  }
  await expect(log(page).getByRole('listitem').first()).toBeInViewport({ ratio: 1 });
  expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(360);
  await expect(scanPanel(page).getByLabel('Код з етикетки')).toBeFocused();
});
