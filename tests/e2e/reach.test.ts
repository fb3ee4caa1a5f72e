import type { Page } from '@playwright/test';
import { expect, signIn, test } from './harness';
import { activate, signInByKeys, tabTo } from './keyboard';

// Reaching every part of the client: by keyboard from sign-in on, and at the
// narrowest and the host's window sizes.

/** The element that has the focus: its tag, accessible label and whether it lies in the section's area. */
const focused = (page: Page) =>
  page.evaluate(() => {
    const element = document.activeElement as HTMLElement | null;
    return {
      tag: element?.tagName ?? '',
      text: element?.getAttribute('aria-label') ?? element?.textContent?.trim() ?? '',
      inContent: !!element?.closest('#section-content'),
    };
  });

test('the skip link and where focus lands after sign-in, a section and a module', async ({ page, korvant }) => {
  await signInByKeys(page, korvant.user);
  await expect(page.getByRole('heading', { level: 1, name: 'Головна панель' })).toBeFocused();

  // The skip link is the first Tab stop, shown when it has the focus, and takes the keyboard to the section.
  const firstStop = () =>
    page.evaluate(() => document.querySelector('a[href], button, input, select, textarea, [tabindex]:not([tabindex="-1"])')?.textContent);
  expect(await firstStop()).toBe('Перейти до змісту');
  const skip = page.getByRole('link', { name: 'Перейти до змісту' });
  await tabTo(page, skip, { back: true });
  expect((await skip.boundingBox())?.width).toBeGreaterThan(40);
  await page.keyboard.press('Enter');
  await expect(page.locator('main#section-content')).toBeFocused();

  // A section lands on its first field once drawn; a module that replaces its opener, on the module's first field.
  await activate(page, page.getByRole('button', { name: 'Замовлення', exact: true }), { back: true });
  await expect(page.getByRole('searchbox', { name: 'Пошук номеру, клієнта, замовлення' })).toBeFocused();
  await activate(page, page.getByRole('button', { name: 'Менеджер', exact: true }), { back: true });
  await expect(page.getByLabel('Запуск за замовчуванням:')).toBeFocused();
  await activate(
    page,
    page.getByRole('button', {
      name: /Новий розрахунок.*Створити калькуляцію з нуля/,
    }),
  );
  await activate(page, page.getByRole('button', { name: /^Модуль 1/ }));
  expect(await focused(page)).toMatchObject({
    tag: expect.stringMatching(/^(INPUT|SELECT|TEXTAREA)$/),
    inContent: true,
  });

  // A dialog opens on its first field.
  await activate(page, page.getByRole('button', { name: 'Довідники', exact: true }), { back: true });
  await activate(page, page.getByRole('button', { name: 'Додати' }));
  const dialog = page.getByRole('dialog');
  await expect(dialog.getByRole('textbox').first()).toBeFocused();
  await page.keyboard.press('Escape');
  await expect(dialog).toHaveCount(0);
});

/** Each screen with tables, reached from the sidebar and its sub-tabs. */
const TABLE_SCREENS: readonly (readonly string[])[] = [
  ['Замовлення'],
  ['Постачання'],
  ['WMS Склад', 'Прихідні накладні (Журнал)'],
  ['WMS Склад', 'Зарезервовані матеріали'],
  ['Менеджер', 'Холодні прорахунки'],
  ['Менеджер', 'Повторні замовлення'],
  ['Менеджер', 'Шаблони етикеток'],
  ['Довідники', 'Клієнти'],
  ['Довідники', 'Ножі / Штампи'],
  ['Довідники', 'Матеріали'],
  ['Довідники', 'Анілокси'],
  ['Довідники', 'Співробітники'],
  ['Довідники', 'Параметри верстатів'],
];

/** The row buttons in view vertically, and those of them that lie (partly) outside their table's visible area, sideways. */
const rowButtons = (page: Page) =>
  page.locator('main table').evaluateAll((tables) => {
    // The columns that hold what can be done with a row, by their headers.
    const ACTION_HEADERS = ['Дії', 'Дія', 'Повторити'];
    const checked: string[] = [];
    const outside: string[] = [];
    for (const table of tables) {
      const area = (table.closest('[tabindex="0"]') ?? table.parentElement!).getBoundingClientRect();
      const headers = [...table.querySelectorAll('thead th')].map((th) => th.textContent?.trim() ?? '');
      const heading = table.querySelector('thead')?.getBoundingClientRect().bottom ?? area.top;
      for (const row of table.querySelectorAll('tbody tr')) {
        const cells = row.querySelectorAll(':scope > td');
        if (cells.length !== headers.length) continue; // a group's heading or a spacer
        headers.forEach((header, column) => {
          if (!ACTION_HEADERS.includes(header)) return;
          for (const button of cells[column].querySelectorAll('button')) {
            const box = button.getBoundingClientRect();
            if (box.top < heading || box.bottom > Math.min(area.bottom, window.innerHeight)) continue;
            const name = button.getAttribute('aria-label') ?? button.textContent ?? '?';
            checked.push(name);
            if (box.left < area.left - 0.5 || box.right > Math.min(area.right, window.innerWidth) + 0.5) outside.push(name);
            // Inside the area but under a pinned column is out of reach too.
            else if (!button.contains(document.elementFromPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2)))
              outside.push(`${name} (covered)`);
          }
        });
      }
    }
    return { checked, outside };
  });

test('at 1024 × 768 every table keeps its row buttons inside its visible area', async ({ page, korvant }) => {
  await page.setViewportSize({ width: 1024, height: 768 });
  await signIn(page, korvant.user);
  let checked = 0;
  for (const path of TABLE_SCREENS) {
    await page.getByRole('button', { name: 'Головна', exact: true }).click();
    for (const step of path) await page.getByRole('button', { name: step }).first().click();
    await expect(page.locator('main tbody tr').first()).toBeVisible();
    // Each table's scroller is a Tab stop: it is named, or the keyboard lands on a nameless region.
    for (const table of await page.locator('main table').all()) await expect(table).toHaveAccessibleName(/\S/);
    const found = await rowButtons(page);
    expect(found.outside, path.join(' › ')).toEqual([]);
    checked += found.checked.length;
    // Scrolled to the far side, the row buttons stay where they can be clicked.
    await page.locator('main table').evaluateAll((tables) => {
      for (const table of tables) table.parentElement!.scrollLeft = table.parentElement!.scrollWidth;
    });
    expect((await rowButtons(page)).outside, `${path.join(' › ')}, scrolled sideways`).toEqual([]);
  }
  expect(checked).toBeGreaterThan(50);

  // With the request panel open beside the procurement table.
  await page.getByRole('button', { name: 'Постачання', exact: true }).click();
  await page.locator('main tbody tr').first().click();
  await expect(page.getByRole('button', { name: 'Підібрати заміну' })).toBeVisible();
  expect((await rowButtons(page)).outside, 'Постачання with a request open').toEqual([]);
});

test('at 1280 × 720 the receipt dialog keeps its title and buttons in view while its body scrolls', async ({ page, korvant }) => {
  await page.setViewportSize({ width: 1280, height: 720 });
  await signIn(page, korvant.user);
  await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();
  await page.getByRole('button', { name: 'Прихідні накладні (Журнал)' }).click();
  await page.getByRole('button', { name: 'Створити приходну накладну' }).click();
  const dialog = page.getByRole('dialog', { name: 'Нова прихідна накладна' });
  await dialog.getByRole('switch', { name: 'Створити WMS етикетки для рулонів' }).check();
  for (let group = 0; group < 3; group++) await dialog.getByRole('button', { name: 'Додати групу' }).click();

  const inView = async (name: string, role: 'heading' | 'button') => {
    const box = (await dialog.getByRole(role, { name, exact: true }).boundingBox())!;
    return box.y >= 0 && box.y + box.height <= 720;
  };
  const scrolled = await dialog.evaluate((panel) => {
    const room = panel.scrollHeight - panel.clientHeight;
    panel.scrollTop = room;
    return room;
  });
  expect(scrolled).toBeGreaterThan(0);
  for (const top of [true, false]) {
    expect(await inView('Нова прихідна накладна', 'heading')).toBe(true);
    expect(await inView('Зберегти', 'button')).toBe(true);
    expect(await inView('Скасувати', 'button')).toBe(true);
    if (top) await dialog.evaluate((panel) => (panel.scrollTop = 0));
  }
});

test('the emoji of the texts come with the client and keep their characters', async ({ page, korvant }) => {
  await signIn(page, korvant.user);
  const faces = await page.evaluate(async () => {
    const probe = ['🔪', '✨', '🤖', '🏷️', '✂️', '⏱️'];
    const loaded = await Promise.all(probe.map((text) => document.fonts.load('16px "Korvant Emoji"', text)));
    return loaded.map((found, at) => ({
      text: probe[at],
      faces: found.map((face) => face.status),
    }));
  });
  for (const { text, faces: found } of faces) expect(found, text).toEqual(['loaded']);
  // A symbol the texts write without the emoji selector stays with the text font.
  expect(await page.evaluate(() => document.fonts.load('16px "Korvant Emoji"', '▶').then((found) => found.length))).toBe(0);
});
