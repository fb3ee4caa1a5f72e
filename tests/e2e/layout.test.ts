import { expect, signIn, test } from './harness';

test.describe('main layout', () => {
  test('the sidebar collapses to icons with hover tags and expands again', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    const sidebar = page.locator('aside');
    await expect(sidebar.getByText('VESTORIN')).toBeVisible();
    await expect(sidebar.getByText('Технолог', { exact: true })).toBeVisible();

    await page.getByRole('button', { name: 'Згорнути меню' }).click();
    await expect(sidebar).toHaveCSS('width', '64px');
    await expect(sidebar.getByText('VESTORIN')).toHaveCount(0);
    const tag = sidebar.getByRole('tooltip').filter({ hasText: 'Технолог' });
    await expect(tag).toBeHidden();
    await sidebar.getByRole('button', { name: 'Технолог' }).hover();
    await expect(tag).toBeVisible();

    await page.getByRole('button', { name: 'Розгорнути меню' }).click();
    await expect(sidebar).toHaveCSS('width', '256px');
    await expect(sidebar.getByText('VESTORIN')).toBeVisible();
  });

  test('a placeholder section names itself; the technologist’s differs from its label', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    const item = page.getByRole('button', { name: 'Технолог' });
    await item.click();
    await expect(item).toHaveAttribute('aria-current', 'page');
    await expect(page.getByRole('heading', { level: 1 })).toHaveText('Панель технолога');
    await expect(page.getByRole('heading', { name: 'Розділ "Панель технолога" у розробці' })).toBeVisible();
    await expect(page.getByText('Бекенд API повністю готовий до інтеграції')).toBeVisible();
  });

  test('in the host window’s 1280 × 720 the header shows the link state and the security badge in words', async ({
    page,
    korvant,
  }) => {
    await page.setViewportSize({ width: 1280, height: 720 });
    await signIn(page, korvant.user);
    const header = page.locator('header');
    // Words moved to a tooltip stay in the page for screen readers, one pixel wide.
    const shownWidth = (text: string) =>
      header.getByText(text, { exact: true }).evaluate((el) => el.getBoundingClientRect().width);
    const overflow = () => header.evaluate((el) => el.scrollWidth - el.clientWidth);

    for (const sidebar of ['Згорнути меню', 'Розгорнути меню']) {
      await expect.poll(() => shownWidth('API Connected')).toBeGreaterThan(40);
      expect(await shownWidth('Secure (JWT)')).toBeGreaterThan(40);
      await expect(header.getByText(/^\d{2}\.\d{2}\.\d{4} \d{2}:\d{2}:\d{2}$/)).toBeVisible();
      expect(await overflow()).toBeLessThanOrEqual(0);
      await page.getByRole('button', { name: sidebar }).click();
    }

    // A refused answer: the badge says so in words until the sign-out 4 s later.
    await page.route('**/api/Login', (route) =>
      route.request().method() === 'GET' ? route.fulfill({ status: 401, body: '' }) : route.fallback(),
    );
    await page.evaluate(() => fetch('/api/Login'));
    await expect.poll(() => shownWidth('Compromised')).toBeGreaterThan(40);
    expect(await overflow()).toBeLessThanOrEqual(0);
    // Narrower windows keep the symbols and give the words to the tooltips.
    await page.setViewportSize({ width: 1279, height: 720 });
    expect(await shownWidth('Compromised')).toBeLessThanOrEqual(1);
    await expect(header.getByTitle('Compromised')).toBeVisible();
  });

  test('at 700 px the header shows "System Active" but not the link indicators', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    const header = page.locator('header');
    await expect(header.getByText('API Connected')).toBeVisible();
    await expect(header.getByText('Secure (JWT)')).toBeVisible();
    await expect(header.getByText(/^\d{2}\.\d{2}\.\d{4} \d{2}:\d{2}:\d{2}$/)).toBeVisible();

    await page.setViewportSize({ width: 700, height: 800 });
    await expect(header.getByText('System Active')).toBeVisible();
    await expect(header.getByText('API Connected')).toBeHidden();
    await expect(header.getByText('Secure (JWT)')).toBeHidden();
    await expect(header.getByRole('heading', { name: 'Головна панель' })).toBeVisible();
    await expect(header.getByRole('button', { name: 'Вийти з системи' })).toBeVisible();
    // nothing in the header spills past the window
    const overflow = await header.evaluate((el) => el.scrollWidth - el.clientWidth);
    expect(overflow).toBeLessThanOrEqual(0);
  });
});

test.describe('narrow and short windows', () => {
  test('at 1024 px the orders register shows the price and the status without a sideways scroll', async ({
    page,
    korvant,
  }) => {
    await signIn(page, korvant.user);
    await page.getByRole('button', { name: 'Замовлення', exact: true }).click();
    const table = page.getByRole('table', { name: 'Замовлення' });
    const first = table.locator('tbody tr').first();
    await expect(first).toBeVisible();
    const headers = () => table.locator('thead th:visible').allTextContents();
    expect(await headers()).toContain('Дата');

    await page.setViewportSize({ width: 1024, height: 768 });
    await expect.poll(headers).toEqual(['Замовлення', 'Клієнт', 'Вартість', 'Статус', 'Дії']);
    const overflow = await table.evaluate((element) => element.scrollWidth - element.parentElement!.clientWidth);
    expect(overflow).toBeLessThanOrEqual(0);
    // What left its column is still in the row: the date under the number, the product and the run under the client.
    const cells = first.getByRole('cell');
    await expect(cells.nth(0)).toContainText(/\d{2}\.\d{2}\.\d{4}/);
    await expect(cells.nth(1)).toContainText(/шт\./);
  });

  test('at 1280 × 720 the balances table has room for eight rows under all three figures', async ({
    page,
    korvant,
  }) => {
    await page.setViewportSize({ width: 1280, height: 720 });
    await signIn(page, korvant.user);
    await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();
    const table = page.getByRole('table', { name: 'Складські залишки' });
    await expect(table.locator('tbody tr').first()).toBeVisible();
    for (const figure of ['Найменувань в наявності', 'Вартість залишків', "Загальний об'єм залишків"]) {
      await expect(page.getByText(figure, { exact: true })).toBeInViewport({ ratio: 1 });
    }
    const rows = await table.evaluate((element) => {
      const area = element.parentElement!.getBoundingClientRect();
      const below = element.querySelector('thead')!.getBoundingClientRect().bottom;
      const row = element.querySelector('tbody tr')!.getBoundingClientRect().height;
      return (Math.min(area.bottom, window.innerHeight) - below) / row;
    });
    expect(rows).toBeGreaterThanOrEqual(8);
  });

  test('at 1280 × 720 the calculator shows the whole name of the chosen material', async ({ page, korvant }) => {
    await page.setViewportSize({ width: 1280, height: 720 });
    await signIn(page, korvant.user);
    await page.getByRole('button', { name: 'Менеджер', exact: true }).click();
    await page.getByRole('button', { name: /Новий розрахунок/ }).click();
    await page.getByText('Матеріал та Друк', { exact: true }).first().click();
    const choice = page.getByLabel('Основна самоклейка');
    // The longest name of the list, with its width.
    const longest = await choice.evaluate(
      (select: HTMLSelectElement) =>
        [...select.options].reduce((long, option) => (option.text.length > long.text.length ? option : long)).value,
    );
    await choice.selectOption(longest);
    const room = await choice.evaluate((select: HTMLSelectElement) => {
      const style = getComputedStyle(select);
      const context = document.createElement('canvas').getContext('2d')!;
      context.font = style.font;
      const text = context.measureText(select.selectedOptions[0].text).width;
      // Less the drop-down arrow.
      const inside = select.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - 24;
      return { text, inside };
    });
    expect(room.text).toBeLessThanOrEqual(room.inside);
  });
});
