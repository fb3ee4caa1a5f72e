import { readFileSync } from 'node:fs';
import { expect, signIn, test } from './harness';
import { call, card, makeRack, openManagement } from './warehouseSetup';

// The racks and rolls against the reference back-end. Each test makes its own
// rack (a prefix nobody else uses) with locations, a material and rolls
// through the API, so the demo data around them does not matter.

test('the shelf map stands each location by its name and shows the rolls in stock on it', async ({ page, korvant }) => {
  await signIn(page, korvant.user);
  const { prefix, material, rolls } = await makeRack(page, korvant, ['2-3', '1-1', '2-1'], ['2-1', '1-1', null]);
  await openManagement(page, prefix);

  const shelves = page.getByRole('region', { name: /^Полиця \d+$/ });
  await expect(shelves).toHaveText([/^Полиця 2/, /^Полиця 1/]);
  await expect(shelves.first().locator('article')).toHaveText([new RegExp(`^Місце 1\\(${prefix}-2-1\\)`), new RegExp(`^Місце 3\\(${prefix}-2-3\\)`)]);
  await expect(card(page, `${prefix}-2-3`)).toContainText('Рулонів: 0');
  await expect(card(page, `${prefix}-2-3`)).toContainText('Полиця порожня');

  const full = card(page, `${prefix}-2-1`);
  await expect(full).toContainText('Рулонів: 1');
  const chip = full.getByRole('button', { name: new RegExp(rolls[0]!.Barcode) });
  await expect(chip).toContainText(material);
  await expect(chip).toContainText('Вага: 100.0 кг');
  await expect(chip).toContainText('Довжина: 2500 м.п.');

  // The rack's table leaves out the roll without a location.
  await expect(page.getByRole('heading', { name: `Рулони на складі (${prefix})` })).toBeVisible();
  const table = page.getByRole('table');
  await expect(table.getByText(rolls[0]!.Barcode)).toBeVisible();
  await expect(table.getByText(rolls[1]!.Barcode)).toBeVisible();
  await expect(table.getByText(rolls[2]!.Barcode)).toHaveCount(0);

  await expect(page.getByRole('button', { name: 'Друк QR рулону' })).toBeDisabled();
  await chip.click();
  await expect(chip).toHaveAttribute('aria-pressed', 'true');
  await expect(page.getByRole('button', { name: 'Друк QR рулону' })).toBeEnabled();
  await expect(page.getByRole('button', { name: 'Друк QR локації' })).toBeDisabled();
});

test('a location is created, refused twice under the same name, and removed once empty', async ({ page, korvant }) => {
  await signIn(page, korvant.user);
  const { prefix } = await makeRack(page, korvant, ['1-1'], ['1-1']);
  await openManagement(page, prefix);

  const name = `${prefix}-3-2`;
  await page.getByRole('button', { name: 'Додати локацію' }).click();
  const dialog = page.getByRole('dialog', { name: 'Додати нову локацію' });
  await dialog.getByLabel('Назва локації (напр. D-2-1)').fill(name);
  await dialog.getByLabel("Опис (необов'язково)").fill('верхня полиця');
  await dialog.getByRole('button', { name: 'Створити' }).click();
  await expect(page.getByRole('status').filter({ hasText: 'Стелаж/локацію успішно створено!' })).toBeVisible();
  await expect(dialog).toHaveCount(0);
  await expect(card(page, name)).toContainText('Місце 2');
  const created = (await call<{ Name: string; Barcode: string }[]>(page, korvant, 'GET', '/api/Wms/racks')).find((rack) => rack.Name === name);
  expect(created?.Barcode).toMatch(/^RACK-[0-9A-F]{8}$/);

  // The refusal shows inside the dialog, over the name as typed.
  await page.getByRole('button', { name: 'Додати локацію' }).click();
  await dialog.getByLabel('Назва локації (напр. D-2-1)').fill(`  ${name.toLowerCase()} `);
  await dialog.getByRole('button', { name: 'Створити' }).click();
  await expect(dialog.getByRole('alert')).toHaveText('Локація з такою назвою вже існує!');
  await expect(dialog.getByLabel('Назва локації (напр. D-2-1)')).toHaveValue(`  ${name.toLowerCase()} `);
  await dialog.getByRole('button', { name: 'Скасувати' }).click();

  // A location holding a roll in stock is kept; the back-end says why.
  await card(page, `${prefix}-1-1`).getByRole('button', { name: /Місце 1/ }).click();
  await page.getByRole('button', { name: 'Видалити локацію' }).click();
  await expect(page.getByRole('alertdialog')).toHaveText(new RegExp(`Ви впевнені, що хочете видалити локацію ${prefix}-1-1\\?`));
  await page.getByRole('button', { name: 'Так' }).click();
  await expect(page.getByRole('alert').filter({ hasText: /^Помилка видалення: / })).toBeVisible();

  await card(page, name).getByRole('button', { name: /Місце 2/ }).click();
  await expect(page.getByRole('heading', { name: `Вміст локації ${name}` })).toBeVisible();
  await page.getByRole('button', { name: 'Видалити локацію' }).click();
  await page.getByRole('button', { name: 'Так' }).click();
  await expect(page.getByRole('status').filter({ hasText: 'Локацію успішно видалено!' })).toBeVisible();
  await expect(card(page, name)).toHaveCount(0);
  await expect(page.getByRole('heading', { name: `Рулони на складі (${prefix})` })).toBeVisible();
});

test('a location’s rolls export as shown, and a roll is removed by its barcode', async ({ page, korvant }) => {
  await signIn(page, korvant.user);
  const { prefix, material, rolls } = await makeRack(page, korvant, ['1-1', '1-2'], ['1-1', '1-1', '1-2']);
  await openManagement(page, prefix);
  await card(page, `${prefix}-1-1`).getByRole('button', { name: /Місце 1/ }).click();
  await expect(page.getByRole('heading', { name: `Вміст локації ${prefix}-1-1` })).toBeVisible();

  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Експорт CSV' }).click()]);
  const text = readFileSync((await download.path())!, 'utf8');
  expect(text.startsWith('\uFEFFМатеріал;Поч. (кг);')).toBe(true);
  const lines = text.slice(1).trimEnd().split('\r\n');
  expect(lines.slice(1).sort()).toEqual(
    rolls
      .slice(0, 2)
      .map((roll) => `${material};100,00;1250,0;2500;100,00;1250,0;2500;На складі;${prefix}-1-1;${roll.Barcode}`)
      .sort(),
  );

  const removals: string[] = [];
  page.on('request', (request) => {
    if (request.method() === 'DELETE') removals.push(new URL(request.url()).pathname);
  });
  const table = page.getByRole('table');
  await table.getByText(rolls[1]!.Barcode).click();
  await page.getByRole('button', { name: 'Видалити рулон' }).click();
  await expect(page.getByRole('alertdialog')).toContainText(`Ви впевнені, що хочете видалити рулон ${rolls[1]!.Barcode}?`);
  await page.getByRole('button', { name: 'Так' }).click();
  await expect(page.getByRole('status').filter({ hasText: 'Рулон успішно видалено!' })).toBeVisible();
  expect(removals).toEqual([`/api/Wms/rolls/${encodeURIComponent(rolls[1]!.Barcode)}`]);
  await expect(table.getByText(rolls[1]!.Barcode)).toHaveCount(0);
  await expect(table.getByText(rolls[0]!.Barcode)).toBeVisible();
  await expect(page.getByRole('button', { name: 'Видалити рулон' })).toBeDisabled();
});
