import type { Page } from '@playwright/test';
import { expect, startServer, test } from './harness';

// Lists opened while the back-end is stopped: each says it could not be read,
// none reads as an empty list or zero totals. The test runs a back-end of its
// own, since it stops it.

const section = (page: Page, name: string) => page.getByRole('button', { name, exact: true });

test('lists opened while the back-end is stopped show the failure, never an empty list', async ({ page }) => {
  const server = await startServer();
  try {
    await page.goto(server.baseURL);
    await page.getByLabel("Ім'я користувача").fill(server.user.name);
    await page.getByLabel('Пароль', { exact: true }).fill(server.user.password);
    await page.getByRole('button', { name: 'Увійти' }).click();

    // Each section's code is fetched once while the back-end still answers.
    await section(page, 'Замовлення').click();
    await expect(
      page.getByRole('searchbox', {
        name: 'Пошук номеру, клієнта, замовлення',
      }),
    ).toBeVisible();
    await section(page, 'WMS Склад').click();
    await expect(page.getByRole('heading', { name: 'Складські залишки' })).toBeVisible();
    await section(page, 'Постачання').click();
    await expect(page.getByRole('heading', { name: 'Заявки на закупівлю (Постачання)' })).toBeVisible();
    await section(page, 'Довідники').click();
    await expect(page.getByRole('button', { name: 'Додати' })).toBeVisible();
    await section(page, 'Менеджер').click();
    await expect(page.getByRole('heading', { name: 'Розрахунок собівартості' })).toBeVisible();
    await section(page, 'Головна').click();

    await server.stop();

    await section(page, 'Замовлення').click();
    await expect(page.getByRole('alert').filter({ hasText: /^Не вдалося завантажити замовлення: / })).toBeVisible();
    await expect(page.getByText('Замовлень не знайдено')).toHaveCount(0);
    await expect(page.getByRole('button', { name: 'Спробувати ще раз' })).toBeVisible();

    await section(page, 'WMS Склад').click();
    await expect(page.getByRole('alert').filter({ hasText: /^Не вдалося завантажити дані: / })).toBeVisible();
    await expect(page.getByText('Матеріалів на складі не знайдено')).toHaveCount(0);
    await expect(page.getByText(/0 матеріалів|0 ₴/)).toHaveCount(0);

    await section(page, 'Постачання').click();
    await expect(
      page
        .getByRole('alert')
        .filter({ hasText: /^Помилка підключення: / })
        .first(),
    ).toBeVisible();
    await expect(page.getByText('Заявок не знайдено')).toHaveCount(0);

    await section(page, 'Довідники').click();
    await expect(page.getByRole('alert').filter({ hasText: /^Не вдалося завантажити дані: / })).toBeVisible();
    await expect(page.getByText('Нічого не знайдено')).toHaveCount(0);

    await section(page, 'Менеджер').click();
    await page
      .getByRole('button', { name: /^Холодні прорахунки/ })
      .first()
      .click();
    const box = page.getByRole('alertdialog', { name: /^Помилка мережі: / });
    await box.getByRole('button', { name: 'OK' }).click();
    await expect(page.getByRole('alert').filter({ hasText: /^Помилка мережі: / })).toBeVisible();
    await expect(page.getByText('Немає збережених чернеток розрахунків.')).toHaveCount(0);
  } finally {
    await server.remove();
  }
});
