import type { Page } from '@playwright/test';
import { expect, signIn, test, type KorvantServer } from './harness';

// Procurement against the reference back-end. Each test makes its own
// materials in a category of its own, so the demo plant's requests and
// stock never stand in: a material below its minimum with no stock, and
// wider rolls of the same category with free linear metres.

const tag = () => Math.random().toString(36).slice(2, 8);

interface Fixture {
  /** The start of every material name of the fixture. */
  readonly prefix: string;
  readonly needed: string;
  readonly donors: readonly { name: string; id: number }[];
}

async function createMaterial(page: Page, korvant: KorvantServer, fields: Record<string, unknown>): Promise<number> {
  const answer = await page.request.post(`${korvant.origin}/api/Materials`, {
    data: { unit: 'м.п.', pricePerUnit: 10, minQuantity: 0, ...fields },
  });
  expect(answer.ok(), await answer.text()).toBe(true);
  const created = await answer.json();
  if (typeof created?.id === 'number') return created.id;
  const listed = (await (await page.request.get(`${korvant.origin}/api/Materials`)).json()) as { id: number; name: string }[];
  return listed.find((material) => material.name === fields.name)!.id;
}

async function receive(page: Page, korvant: KorvantServer, materialId: number, quantity: number, width: number) {
  const answer = await page.request.post(`${korvant.origin}/api/Stock/operation`, {
    data: {
      MaterialId: materialId,
      SupplierId: null,
      OperationType: 'IN',
      Quantity: quantity,
      Price: 10,
      Width: width,
      Comment: 'Прихід для перевірки',
      Manager: 'Тестувальник',
      InvoiceNumber: null,
      InvoiceDate: null,
    },
  });
  expect(answer.ok(), await answer.text()).toBe(true);
}

/** A film 250 mm wide, 1000 m.p. under its minimum, and wider films with 300, 500 and 800 m.p. free. */
async function shortageWithWiderRolls(
  page: Page,
  korvant: KorvantServer,
  donorStock: readonly number[] = [300, 500, 800],
): Promise<Fixture> {
  const id = tag();
  const category = `Плівка-${id}`;
  const needed = `Плівка ${id} 250`;
  await createMaterial(page, korvant, {
    name: needed,
    category,
    width: 0.25,
    minQuantity: 1000,
  });
  const donors = [];
  for (const [i, stock] of donorStock.entries()) {
    const width = [0.33, 0.35, 0.5][i] ?? 0.6;
    const name = `Плівка ${id} ${width * 1000}`;
    const donorId = await createMaterial(page, korvant, {
      name,
      category,
      width,
      pricePerUnit: 10 + i,
    });
    await receive(page, korvant, donorId, stock, width);
    donors.push({ name, id: donorId });
  }
  return { prefix: `Плівка ${id}`, needed, donors };
}

async function openProcurement(page: Page) {
  await page.getByRole('button', { name: 'Постачання', exact: true }).click();
  await expect(page.getByRole('heading', { name: 'Заявки на закупівлю (Постачання)' })).toBeVisible();
  await expect(page.getByRole('button', { name: 'Оновити', exact: true })).toBeEnabled();
}

const totalShown = async (page: Page) => Number((await page.getByText(/^Всього:/).innerText()).replace(/\D/g, ''));
const search = (page: Page) =>
  page.getByRole('searchbox', {
    name: 'Пошук за замовленням, клієнтом чи матеріалом',
  });

async function analyse(page: Page): Promise<number> {
  const done = page.getByRole('status').filter({ hasText: 'Аналіз дефіциту завершено! Створено нових заявок: ' });
  // The count of an earlier run must not be read as this one's.
  if ((await done.count()) > 0) await done.getByRole('button', { name: 'Закрити' }).click();
  await expect(done).toHaveCount(0);
  await page.getByRole('button', { name: 'Аналіз дефіциту' }).click();
  return Number((await done.innerText()).replace(/\D/g, ''));
}

test('the shortage analysis creates the requests it counts, once', async ({ page, korvant }) => {
  await signIn(page, korvant.user);
  const fixture = await shortageWithWiderRolls(page, korvant, []);
  await openProcurement(page);
  const before = await totalShown(page);

  const created = await analyse(page);
  expect(created).toBeGreaterThanOrEqual(1);
  await expect(page.getByText(/^Всього:/)).toHaveText(`Всього: ${before + created}`);
  await search(page).fill(fixture.needed);
  await expect(page.getByRole('row').filter({ hasText: fixture.needed })).toContainText('1 000 м.п.');

  // An open request is not made again.
  expect(await analyse(page)).toBe(0);
  await expect(page.getByText(/^Всього:/)).toHaveText('Всього: 1');
});

test('a status change shows in the table and the details', async ({ page, korvant }) => {
  await signIn(page, korvant.user);
  const fixture = await shortageWithWiderRolls(page, korvant, []);
  await openProcurement(page);
  await analyse(page);
  await search(page).fill(fixture.needed);
  const row = page.getByRole('row').filter({ hasText: fixture.needed });
  await row.click();
  const panel = page.getByRole('region', { name: 'Деталі заявки' });
  await panel.getByRole('button', { name: 'Позначити як "Замовлено"' }).click();
  await expect(page.getByRole('status').filter({ hasText: 'Статус успішно змінено на "Замовлено"' })).toBeVisible();
  await expect(row.getByText('Замовлено', { exact: true })).toBeVisible();
  await expect(panel.getByText('Замовлено', { exact: true })).toBeVisible();

  await page.reload();
  await openProcurement(page);
  await search(page).fill(fixture.needed);
  await expect(page.getByRole('row').filter({ hasText: fixture.needed }).getByText('Замовлено', { exact: true })).toBeVisible();
});

test('a substitution by the automatic pick and a quick button completes and is written off the stock', async ({ page, korvant }) => {
  await signIn(page, korvant.user);
  const fixture = await shortageWithWiderRolls(page, korvant);
  await openProcurement(page);
  await analyse(page);
  await search(page).fill(fixture.needed);
  await page.getByRole('row').filter({ hasText: fixture.needed }).click();
  await page.getByRole('button', { name: 'Підібрати заміну' }).click();

  const dialog = page.getByRole('dialog', {
    name: 'Підбір сумісних замін (Ширші рулони)',
  });
  await expect(dialog.getByText('Необхідна ширина')).toBeVisible();
  await expect(dialog.getByRole('definition').filter({ hasText: /^250 мм$/ })).toBeVisible();
  await dialog.getByRole('button', { name: '🤖 Авто-підбір залишків' }).click();
  await expect(dialog.getByText('Залишилось розподілити 200 м.п.')).toBeVisible();
  const widest = dialog.getByRole('row').filter({ hasText: fixture.donors[2].name });
  await widest.getByRole('button', { name: 'Доповнити' }).click();
  await expect(widest.getByRole('textbox')).toHaveValue('200');
  await expect(dialog.getByText('Залишилось розподілити')).toHaveCount(0);

  await dialog.getByRole('button', { name: 'Провести заміну' }).click();
  await expect(page.getByRole('status').filter({ hasText: 'Заміну успішно проведено!' })).toBeVisible();
  await expect(dialog).toHaveCount(0);
  await expect(page.getByRole('row').filter({ hasText: fixture.needed }).getByText('Виконано (Заміна)')).toBeVisible();

  // The warehouse shows what is left of each donor: 300 and 500 taken whole, 200 of 800.
  await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();
  await page.getByRole('searchbox', { name: 'Шукати за назвою матеріалу чи постачальником' }).fill(fixture.prefix);
  for (const [donor, left] of [
    [fixture.donors[0], '0,000'],
    [fixture.donors[1], '0,000'],
    [fixture.donors[2], '600,000'],
  ] as const) {
    // The fourth column holds the whole balance.
    await expect(page.getByRole('row').filter({ hasText: donor.name }).getByRole('cell').nth(3)).toHaveText(left);
  }
});

const camelCased = (value: unknown): unknown =>
  Array.isArray(value)
    ? value.map(camelCased)
    : value !== null && typeof value === 'object'
      ? Object.fromEntries(Object.entries(value).map(([key, field]) => [key.charAt(0).toLowerCase() + key.slice(1), camelCased(field)]))
      : value;

test('answers in camelCase read the same', async ({ page, korvant }) => {
  await signIn(page, korvant.user);
  const fixture = await shortageWithWiderRolls(page, korvant);
  // The reference back-end speaks PascalCase; other back-ends answer in camelCase.
  for (const path of ['**/api/Procurement', '**/api/Procurement/substitutes/*']) {
    await page.route(path, async (route) => {
      const answer = await route.fetch();
      const body = camelCased(await answer.json()) as Record<string, unknown>[] | Record<string, unknown>;
      if (Array.isArray(body)) for (const request of body) request.notes = `Примітка ${request.id}`;
      await route.fulfill({ response: answer, json: body });
    });
  }
  await openProcurement(page);
  await analyse(page);
  await search(page).fill(fixture.needed);
  const row = page.getByRole('row').filter({ hasText: fixture.needed });
  await expect(row.getByText('1 000 м.п.')).toBeVisible();
  await row.click();
  const panel = page.getByRole('region', { name: 'Деталі заявки' });
  await expect(panel.getByText(fixture.needed)).toBeVisible();
  await expect(panel.getByText(/^Примітка \d+$/)).toBeVisible();

  await page.getByRole('button', { name: 'Підібрати заміну' }).click();
  const dialog = page.getByRole('dialog', {
    name: 'Підбір сумісних замін (Ширші рулони)',
  });
  await expect(dialog.getByRole('definition').filter({ hasText: fixture.needed })).toBeVisible();
  for (const donor of fixture.donors) await expect(dialog.getByRole('row').filter({ hasText: donor.name })).toBeVisible();
  await expect(
    dialog
      .getByRole('definition')
      .filter({ hasText: /^1\s000 м\.п\.$/ })
      .first(),
  ).toBeVisible();
});
