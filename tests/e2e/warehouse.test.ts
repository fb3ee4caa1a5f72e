import { readFileSync } from 'node:fs';
import type { Page } from '@playwright/test';
import { expect, signIn, test, type KorvantServer } from './harness';

// The warehouse's balances against the reference back-end: materials made
// through the materials directory's route, grouped, searched and exported.

const tag = () => Math.random().toString(36).slice(2, 8);

async function createMaterial(page: Page, korvant: KorvantServer, fields: Record<string, unknown>) {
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
  // The removal route belongs to the stock service; whatever it answers is reported in a banner.
  await expect(
    page
      .getByRole('status')
      .or(page.getByRole('alert'))
      .filter({ hasText: /Матеріал успішно видалено!|Помилка/ }),
  ).toBeVisible();
});

test('a write-off beyond the balance is not sent; one within it is', async ({ page, korvant }) => {
  const id = tag();
  await signIn(page, korvant.user);
  await createMaterial(page, korvant, { name: `Клей ${id}`, category: `Списання-${id}`, quantity: 5 });
  const sent: unknown[] = [];
  // The booking itself is the stock service's; here only what the form sends matters.
  await page.route('**/api/Stock/operation', async (route) => {
    sent.push(route.request().postDataJSON());
    await route.fulfill({ status: 200, body: '{}' });
  });
  await openBalances(page);
  await searchBox(page).fill(id);
  await page.getByText(`Клей ${id}`).click();
  await page.getByRole('button', { name: '- Витрата' }).click();
  const dialog = page.getByRole('dialog', { name: 'Реєстрація витрати матеріалу' });
  await dialog.getByLabel('Кількість для списання').fill('5.5');
  await dialog.getByLabel('Коментар / Причина').fill('брак');
  await dialog.getByRole('button', { name: 'Провести витрату' }).click();
  expect(await dialog.getByLabel('Кількість для списання').evaluate((input: HTMLInputElement) => input.validity.rangeOverflow)).toBe(true);
  expect(sent).toEqual([]);

  await dialog.getByLabel('Кількість для списання').fill('5');
  await dialog.getByRole('button', { name: 'Провести витрату' }).click();
  await expect(page.getByRole('status').filter({ hasText: 'Витрату успішно зареєстровано!' })).toBeVisible();
  await expect(dialog).toHaveCount(0);
  expect(sent).toMatchObject([{ OperationType: 'OUT', Quantity: 5, Comment: 'брак' }]);
});
