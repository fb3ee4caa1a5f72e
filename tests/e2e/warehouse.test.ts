import { readFileSync } from 'node:fs';
import type { Page } from '@playwright/test';
import { expect, shownAlert, signIn, test, type KorvantServer } from './harness';

// The warehouse's balances against the reference back-end: materials made
// through the materials directory's route, grouped, searched and exported.

const tag = () => Math.random().toString(36).slice(2, 8);

async function createMaterial(page: Page, korvant: KorvantServer, fields: Record<string, unknown>): Promise<number> {
  const answer = await page.request.post(`${korvant.origin}/api/Materials`, {
    data: {
      unit: 'м.кв',
      pricePerUnit: 10,
      minQuantity: 0,
      width: 0.33,
      ...fields,
    },
  });
  expect(answer.ok(), await answer.text()).toBe(true);
  return ((await answer.json()) as { id: number }).id;
}

async function openBalances(page: Page) {
  await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();
  await expect(page.getByRole('heading', { name: 'Складські залишки' })).toBeVisible();
  await expect(page.getByText('Завантаження залишків матеріалів...')).toHaveCount(0);
}

const searchBox = (page: Page) =>
  page.getByRole('searchbox', {
    name: 'Шукати за назвою матеріалу чи постачальником',
  });
const toggle = (page: Page, name: string) => page.getByRole('button', { name, exact: true });

test('balances group by category, a search opens every group and the CSV holds what is shown', async ({ page, korvant }) => {
  const id = tag();
  const category = `Тест-${id}`;
  await signIn(page, korvant.user);
  await createMaterial(page, korvant, {
    name: `Папір ${id}; "білий"`,
    category,
    subCategory: 'Крейдований',
  });
  await createMaterial(page, korvant, {
    name: `Плівка ${id}`,
    category,
    subCategory: 'PP',
  });
  await openBalances(page);

  // Groups start collapsed; opening the category shows its sub-categories only.
  const categoryToggle = toggle(page, category.toUpperCase());
  await expect(categoryToggle).toHaveAttribute('aria-expanded', 'false');
  await expect(page.getByText(`Плівка ${id}`)).toHaveCount(0);
  await categoryToggle.click();
  await expect(toggle(page, 'PP')).toHaveAttribute('aria-expanded', 'false');
  await expect(page.getByText(`Плівка ${id}`)).toHaveCount(0);

  // A search shows every match expanded; clearing it restores the stored view.
  await searchBox(page).fill(`  ПЛІВКА ${id.toUpperCase()} `);
  await expect(page.getByText(`Плівка ${id}`)).toBeVisible();
  await expect(page.getByText(`Папір ${id}`)).toHaveCount(0);
  await searchBox(page).fill('');
  await expect(page.getByText(`Плівка ${id}`)).toHaveCount(0);
  await expect(toggle(page, 'Крейдований')).toBeVisible();

  // The export holds the materials shown under the search.
  await searchBox(page).fill(id);
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Експорт CSV' }).click()]);
  const text = readFileSync((await download.path())!, 'utf8');
  expect(text.startsWith('\uFEFFНазва матеріалу;Категорія;')).toBe(true);
  const lines = text.slice(1).trimEnd().split('\r\n');
  expect(lines).toHaveLength(3);
  expect(lines).toContain(`"Папір ${id}; ""білий""";${category};Крейдований;0,330;0,000;0,000;0,000;м.кв;0;;10,00;;0,00;`);
});

test('a chosen material opens its history and can be removed after confirming', async ({ page, korvant }) => {
  const id = tag();
  await signIn(page, korvant.user);
  await createMaterial(page, korvant, {
    name: `Фольга ${id}`,
    category: `Видалення-${id}`,
  });
  await openBalances(page);
  await expect(page.getByRole('button', { name: 'Історія' })).toBeDisabled();
  await searchBox(page).fill(id);
  await page.getByText(`Фольга ${id}`).click();

  await page.getByRole('button', { name: 'Історія' }).click();
  const history = page.getByRole('dialog', {
    name: 'Історія операцій по матеріалу',
  });
  await expect(history.getByText(`Фольга ${id}`)).toBeVisible();
  await page.keyboard.press('Escape');
  await expect(history).toHaveCount(0);

  await page.getByRole('button', { name: 'Видалити' }).click();
  await expect(page.getByRole('alertdialog')).toContainText(`Ви впевнені, що хочете видалити матеріал "Фольга ${id}"`);
  await page.getByRole('button', { name: 'Так' }).click();
  await expect(page.getByRole('status').filter({ hasText: 'Матеріал успішно видалено!' })).toBeVisible();
  await expect(shownAlert(page)).toHaveCount(0);
  await expect(page.getByText(`Фольга ${id}`)).toHaveCount(0);
  await expect(page.getByRole('button', { name: 'Історія' })).toBeDisabled();
});

test('a write-off of "12,5" books 12.5; one beyond the balance is refused at the field and not sent', async ({ page, korvant }) => {
  const id = tag();
  await signIn(page, korvant.user);
  const materialId = await createMaterial(page, korvant, { name: `Клей ${id}`, category: `Списання-${id}` });
  const receipt = await page.request.post(`${korvant.origin}/api/Stock/operation`, {
    data: { MaterialId: materialId, SupplierId: null, OperationType: 'IN', Quantity: 20, Price: 2, Width: 0, Comment: '', Manager: 'Склад' },
  });
  expect(receipt.ok(), await receipt.text()).toBe(true);
  const sent: unknown[] = [];
  page.on('request', (request) => {
    if (request.method() === 'POST' && request.url().endsWith('/api/Stock/operation')) sent.push(request.postDataJSON());
  });
  await openBalances(page);
  await searchBox(page).fill(id);
  const row = page.getByRole('row').filter({ hasText: `Клей ${id}` });
  await expect(row).toContainText('20,000');
  await row.click();
  await page.getByRole('button', { name: '- Витрата' }).click();
  const dialog = page.getByRole('dialog', { name: 'Реєстрація витрати матеріалу' });
  const quantity = dialog.getByLabel('Кількість для списання');
  await quantity.fill('20,5');
  await dialog.getByLabel('Коментар / Причина').fill('брак');
  await dialog.getByRole('button', { name: 'Провести витрату' }).click();
  await expect(quantity).toHaveAccessibleDescription('Значення має бути не більше 20');
  await quantity.fill('12.5.1');
  await expect(quantity).toHaveAccessibleDescription('Введіть число, наприклад 12,5');
  await dialog.getByRole('button', { name: 'Провести витрату' }).click();
  expect(sent).toEqual([]);

  await quantity.fill('12,5');
  await expect(quantity).not.toHaveAttribute('aria-invalid');
  await dialog.getByRole('button', { name: 'Провести витрату' }).click();
  await expect(page.getByRole('status').filter({ hasText: 'Витрату успішно зареєстровано!' })).toBeVisible();
  await expect(dialog).toHaveCount(0);
  expect(sent).toMatchObject([{ OperationType: 'OUT', Quantity: 12.5, Comment: 'брак' }]);
  // The reload after the booking shows the balance the back-end now keeps.
  await expect(row).toContainText('7,500');
  const history = await page.request.get(`${korvant.origin}/api/Stock/history?materialId=${materialId}`);
  expect(await history.json()).toEqual(
    expect.arrayContaining([expect.objectContaining({ OperationType: 'OUT', Quantity: 12.5, Comment: 'брак' })]),
  );
});

test('the export holds every material, whatever groups are folded', async ({ page, korvant }) => {
  const id = tag();
  await signIn(page, korvant.user);
  await createMaterial(page, korvant, { name: `Папір ${id}`, category: `Згорнуто-${id}`, subCategory: 'Офсетний' });
  await createMaterial(page, korvant, { name: `Фольга ${id}`, category: `Згорнуто-${id}`, subCategory: 'Золота' });
  await openBalances(page);
  await expect(toggle(page, `ЗГОРНУТО-${id.toUpperCase()}`)).toHaveAttribute('aria-expanded', 'false');
  await expect(page.getByText(`Папір ${id}`)).toHaveCount(0);

  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Експорт CSV' }).click()]);
  const lines = readFileSync((await download.path())!, 'utf8').slice(1).trimEnd().split('\r\n');
  const materials = (await (await page.request.get(`${korvant.origin}/api/Materials`)).json()) as unknown[];
  expect(lines).toHaveLength(1 + materials.length);
  expect(lines.filter((line) => line.includes(id))).toEqual([
    expect.stringMatching(new RegExp(`^Папір ${id};Згорнуто-${id};Офсетний;`)),
    expect.stringMatching(new RegExp(`^Фольга ${id};Згорнуто-${id};Золота;`)),
  ]);
});
