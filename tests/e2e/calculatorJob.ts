import { expect, type Page } from '@playwright/test';

// The manager's calculator as a user fills it: a module opened from the
// overview, and a small job in it.

export async function openModule(page: Page, title: string) {
  const back = page.getByRole('button', { name: 'Назад до всіх модулів' });
  if (await back.isVisible()) await back.click();
  await page.getByText(title, { exact: true }).first().click();
  await expect(page.getByText('Панель налаштування та редагування параметрів')).toBeVisible();
}

/** Customer, order name and a 100 × 70 mm label on two lanes of the first repeat. */
export async function fillJob(page: Page, orderName: string) {
  await openModule(page, 'Загальна інформація');
  await page.getByLabel('Клієнт', { exact: true }).selectOption({ index: 1 });
  await page.getByLabel('Назва замовлення').fill(orderName);
  await openModule(page, 'Параметри висічки (штамп)');
  await page.getByLabel('Друкарський рапорт').selectOption({ index: 1 });
  await page.getByLabel('Довж. по рапорту').fill('100');
  await page.getByLabel('Висота формату').fill('70');
  await page.getByLabel('Зазор рапорту').fill('3');
  await page.getByLabel('Струмків').fill('2');
}
