import type { Browser, Page } from '@playwright/test';
import { formatUkrainian } from '../../client/ui/format';
import { expect, shownAlert, signIn, test, type KorvantServer, type TestUser } from './harness';

// The orders register against the reference back-end: orders are launched
// from the calculator or posted as the calculator posts them, then moved
// through the workflow from the details dialog.

const tag = () => Math.random().toString(36).slice(2, 8);

/** Posts an order as the calculator launches it, with the page's session. */
async function launchOrder(page: Page, korvant: KorvantServer, orderName: string, fields: Record<string, unknown> = {}) {
  const answer = await page.request.post(`${korvant.origin}/api/CalculatedOrders`, {
    data: {
      clientName: 'ТОВ «Тестовий Клієнт»',
      orderName,
      quantity: 12000,
      finalPrice: 4321,
      orderStatus: 'Новий',
      orderDetailsText: 'Розрахунок\nдругий рядок',
      manager: korvant.user.name,
      desiredShipDate: '2026-06-01',
      materialRequirements: [],
      estimatedPrintMeters: 250,
      ...fields,
    },
  });
  expect(answer.ok(), await answer.text()).toBe(true);
}

async function openRegister(page: Page) {
  await page.getByRole('button', { name: 'Замовлення', exact: true }).click();
  await expect(page.getByText('Отримання списку замовлень...')).toHaveCount(0);
  await expect(page.getByRole('searchbox', { name: 'Пошук номеру, клієнта, замовлення' })).toBeVisible();
}

const search = (page: Page, text: string) => page.getByRole('searchbox', { name: 'Пошук номеру, клієнта, замовлення' }).fill(text);
const row = (page: Page, text: string) => page.getByRole('row').filter({ hasText: text });

/** Finds the order by its job name and opens its details with a click on its row. */
async function openDetails(page: Page, orderName: string) {
  await search(page, orderName);
  await row(page, orderName).getByRole('cell').first().click();
  const dialog = page.getByRole('dialog');
  await expect(dialog).toContainText(orderName);
  return dialog;
}

async function answerMessage(page: Page, text: string) {
  const box = page.getByRole('alertdialog', { name: text });
  await expect(box).toBeVisible();
  await box.getByRole('button', { name: 'OK' }).click();
  await expect(box).toHaveCount(0);
}

async function signInAs(browser: Browser, korvant: KorvantServer, user: TestUser): Promise<Page> {
  const context = await browser.newContext({ baseURL: korvant.baseURL, locale: 'uk-UA', viewport: { width: 1440, height: 900 } });
  const page = await context.newPage();
  await signIn(page, user);
  return page;
}

test.describe('orders register', () => {
  test('an order launched from the calculator is listed as new, under the matching filters', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    const orderName = `Етикетка ${tag()}`;
    await page.getByRole('button', { name: 'Менеджер', exact: true }).click();
    await page.getByRole('button', { name: /Новий розрахунок.*Створити калькуляцію з нуля/ }).click();
    await page.getByRole('button', { name: /^Модуль 1/ }).click();
    await page.getByLabel('Клієнт', { exact: true }).selectOption({ index: 1 });
    await page.getByLabel('Назва замовлення').fill(orderName);
    await page.getByRole('button', { name: 'Назад до всіх модулів' }).click();
    await page.getByRole('button', { name: 'ЗАПУСТИТИ В РОБОТУ' }).click();
    const question = page.getByRole('alertdialog', { name: 'Замовлення не розраховано. Запустити з ціною 0?' });
    await question.getByRole('button', { name: 'Так' }).click();
    await answerMessage(page, 'Замовлення запущено у виробництво!');

    await openRegister(page);
    await search(page, orderName.toUpperCase());
    await expect(row(page, orderName).getByRole('cell').nth(6)).toHaveText('Новий');

    await page.getByRole('button', { name: 'Нові', exact: true }).click();
    await expect(row(page, orderName)).toHaveCount(1);
    await page.getByRole('button', { name: 'Виконані / Архів', exact: true }).click();
    await expect(row(page, orderName)).toHaveCount(0);
    await expect(page.getByText('Замовлень не знайдено')).toBeVisible();
    await expect(page.getByText('Перевірте фільтри пошуку або створіть нове замовлення в системі.')).toBeVisible();
    await page.getByRole('button', { name: 'У виробництві / Активні', exact: true }).click();
    await expect(row(page, orderName)).toHaveCount(1);
  });

  test('the details show the figures, description and side panel of the order', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    const orderName = `Деталі ${tag()}`;
    const bare = `Без метражу ${tag()}`;
    await launchOrder(page, korvant, orderName, { quantity: 65000, finalPrice: 12450, estimatedPrintMeters: 1585 });
    await launchOrder(page, korvant, bare, { estimatedPrintMeters: null, orderDetailsText: '', desiredShipDate: null, manager: '' });
    await openRegister(page);

    await search(page, orderName);
    await expect(row(page, orderName)).toContainText('65 000 шт.');
    await expect(row(page, orderName)).toContainText('~1 585 м');
    await expect(row(page, orderName)).toContainText('12 450,00 грн');
    const dialog = await openDetails(page, orderName);
    await expect(dialog).toContainText('ТОВ «Тестовий Клієнт» — ' + orderName);
    await expect(dialog).toContainText('1 585 пог.м');
    await expect(dialog.locator('pre')).toHaveText('Розрахунок\nдругий рядок');
    await expect(dialog).toContainText('01.06.2026');
    await expect(dialog).toContainText(korvant.user.name);
    await dialog.getByRole('button', { name: 'Закрити' }).click();
    await expect(dialog).toHaveCount(0);

    await search(page, bare);
    await expect(row(page, bare)).not.toContainText('~');
    const bareDialog = await openDetails(page, bare);
    for (const text of ['Опис розрахунку відсутній.', 'Не вказано', 'Адміністратор']) await expect(bareDialog).toContainText(text);
    await expect(bareDialog.getByRole('term').filter({ hasText: 'Оціночний метраж' }).locator('xpath=following-sibling::dd')).toHaveText('—');
  });

  test('approve, send to the print plan and mark done; reject', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    const orderName = `Шлях ${tag()}`;
    const rejected = `Відмова ${tag()}`;
    await launchOrder(page, korvant, orderName);
    await launchOrder(page, korvant, rejected);
    await openRegister(page);

    const dialog = await openDetails(page, orderName);
    const stages = dialog.getByRole('region', { name: 'Керування етапами виробництва' });
    await stages.getByRole('button', { name: 'Затвердити замовлення' }).click();
    await expect(dialog.getByRole('heading', { level: 2 }).locator('..')).toContainText('Затверджено');
    await stages.getByRole('button', { name: 'Відправити у план друку' }).click();
    await expect(stages.getByRole('button', { name: 'Позначити як Виконаний' })).toBeVisible();
    await expect(dialog.getByRole('heading', { level: 2 }).locator('..')).toContainText('План друку');
    await stages.getByRole('button', { name: 'Позначити як Виконаний' }).click();
    await expect(stages.getByRole('button')).toHaveText(['Відхилити замовлення']);
    await expect(dialog.getByRole('heading', { level: 2 }).locator('..')).toContainText('Виконаний');
    await dialog.getByRole('button', { name: 'Закрити' }).click();
    // the list was read again after each change
    await expect(row(page, orderName).getByRole('cell').nth(6)).toHaveText('Виконаний');

    const second = await openDetails(page, rejected);
    await second.getByRole('button', { name: 'Відхилити замовлення' }).click();
    await expect(second.getByRole('heading', { level: 2 }).locator('..')).toContainText('Відхилено');
    // a rejected order can still be rejected, and nothing else
    await expect(second.getByRole('region', { name: 'Керування етапами виробництва' }).getByRole('button')).toHaveText([
      'Відхилити замовлення',
    ]);
    await second.getByRole('button', { name: 'Закрити' }).click();
    await expect(row(page, rejected).getByRole('cell').nth(6)).toHaveText('Відхилено');
  });

  test('an order sent to the print plan without the stock for it says what it waits for and how much', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    const materials: { id: number; name: string }[] = await (await page.request.get(`${korvant.origin}/api/Materials`)).json();
    const short = materials[0];
    const orderName = `Нестача ${tag()}`;
    await launchOrder(page, korvant, orderName, {
      materialRequirements: [{ materialId: short.id, materialName: short.name, calculatedQuantity: 987654 }],
    });
    await openRegister(page);

    const dialog = await openDetails(page, orderName);
    const stages = dialog.getByRole('region', { name: 'Керування етапами виробництва' });
    await stages.getByRole('button', { name: 'Затвердити замовлення' }).click();
    await stages.getByRole('button', { name: 'Відправити у план друку' }).click();
    await expect(dialog.getByRole('heading', { level: 2 }).locator('..')).toContainText('Очікування матеріалів');

    const requests: { OrderNumber: string; MaterialName: string; RequiredQuantity: number; Unit: string }[] = await (
      await page.request.get(`${korvant.origin}/api/Procurement`)
    ).json();
    const orderNumber = (await dialog.getByRole('heading', { level: 2 }).textContent())!.trim();
    const request = requests.find((r) => r.OrderNumber === orderNumber && r.MaterialName === short.name)!;
    expect(request.RequiredQuantity).toBeGreaterThan(0);
    const shortages = stages.getByRole('status');
    await expect(shortages).toContainText('Не вистачає матеріалів:');
    await expect(shortages.getByRole('listitem')).toHaveText([`${short.name}: ${formatUkrainian(request.RequiredQuantity)} ${request.Unit}`]);
  });

  test('each approver approves their step; a refused approval says so and keeps the user signed in', async ({ browser, page, korvant }) => {
    const technologist = { name: `tech-${tag()}`, password: `pw-${tag()}-${tag()}`, role: 'Технолог' };
    const director = { name: `fin-${tag()}`, password: `pw-${tag()}-${tag()}`, role: 'Фінансовий директор' };
    korvant.addUser(technologist);
    korvant.addUser(director);
    await signIn(page, korvant.user);
    const orderName = `Погодження ${tag()}`;
    await launchOrder(page, korvant, orderName);

    const techPage = await signInAs(browser, korvant, technologist);
    await openRegister(techPage);
    let dialog = await openDetails(techPage, orderName);
    await dialog.getByRole('group', { name: '2. Технолог' }).getByRole('button', { name: 'Схвалити' }).click();
    await expect(dialog.getByRole('group', { name: '2. Технолог' })).toContainText('Затверджено тех.');
    await expect(dialog.getByRole('group', { name: '2. Технолог' }).getByRole('button')).toHaveCount(0);

    // not the technologist's step: refused, and the session is not ended by it
    await dialog.getByRole('group', { name: '3. Фінансовий дир.' }).getByRole('button', { name: 'Схвалити' }).click();
    await answerMessage(techPage, 'Помилка затвердження');
    await expect(dialog.getByRole('group', { name: '3. Фінансовий дир.' })).toContainText('Очікує оплату');
    await techPage.waitForTimeout(5_000); // longer than the sign-out delay after a refused session
    await expect(techPage.getByRole('button', { name: 'Вийти з системи' })).toBeVisible();
    await expect(dialog).toBeVisible();
    await techPage.context().close();

    const finPage = await signInAs(browser, korvant, director);
    await openRegister(finPage);
    dialog = await openDetails(finPage, orderName);
    await expect(dialog.getByRole('group', { name: '2. Технолог' })).toContainText('Затверджено тех.');
    await expect(dialog.getByRole('group', { name: '1. Дизайнер (Макет)' })).toContainText('Очікує макет');
    await dialog.getByRole('group', { name: '3. Фінансовий дир.' }).getByRole('button', { name: 'Схвалити' }).click();
    await expect(dialog.getByRole('group', { name: '3. Фінансовий дир.' })).toContainText('Схвалено оплату');
    await finPage.context().close();
  });

  test('deleting asks first, and deleting the open order closes its details', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    const orderName = `Видалення ${tag()}`;
    await launchOrder(page, korvant, orderName);
    await openRegister(page);
    await search(page, orderName);

    await row(page, orderName).getByRole('button', { name: 'Видалити замовлення' }).click();
    const question = page.getByRole('alertdialog', { name: 'Ви дійсно хочете видалити це замовлення?' });
    await question.getByRole('button', { name: 'Ні' }).click();
    await expect(row(page, orderName)).toHaveCount(1);
    await expect(page.getByRole('dialog')).toHaveCount(0); // the delete button does not open the row

    const dialog = await openDetails(page, orderName);
    // The keyboard still reaches the table behind the open dialog.
    await row(page, orderName).getByRole('button', { name: 'Видалити замовлення' }).focus();
    await page.keyboard.press('Enter');
    await question.getByRole('button', { name: 'Так' }).click();
    await expect(dialog).toHaveCount(0);
    await expect(row(page, orderName)).toHaveCount(0);
    await expect(page.getByText('Замовлень не знайдено')).toBeVisible();
  });

  test('the mockup shows when the order has one, and its absence is said', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    const orderName = `Без макета ${tag()}`;
    await launchOrder(page, korvant, orderName);
    // A demo order that carries a mockup.
    const orders: { id: number; orderName: string }[] = await (await page.request.get(`${korvant.origin}/api/CalculatedOrders`)).json();
    let withMockup: string | undefined;
    for (const order of orders) {
      if ((await page.request.get(`${korvant.origin}/api/CalculatedOrders/${order.id}/mockup`)).ok()) {
        withMockup = order.orderName;
        break;
      }
    }
    await openRegister(page);

    let dialog = await openDetails(page, orderName);
    await expect(dialog.getByText('Макет не завантажено')).toBeVisible();
    await expect(dialog.getByRole('img', { name: 'Макет' })).toHaveCount(0);
    await dialog.getByRole('button', { name: 'Закрити' }).click();

    expect(withMockup, 'the demo data has an order with a mockup').toBeDefined();
    dialog = await openDetails(page, withMockup!);
    const picture = dialog.getByRole('img', { name: 'Макет' });
    await expect(picture).toBeVisible();
    expect(await picture.evaluate((img: HTMLImageElement) => img.complete && img.naturalWidth > 0)).toBe(true);
  });

  test('a failed list shows the banner and keeps the previous list', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    const orderName = `Банер ${tag()}`;
    await launchOrder(page, korvant, orderName);
    await openRegister(page);
    await search(page, orderName);
    await expect(row(page, orderName)).toHaveCount(1);

    await page.route('**/api/CalculatedOrders', (route) => route.fulfill({ status: 500, body: 'збій' }), { times: 1 });
    await page.getByRole('button', { name: 'Оновити дані' }).click();
    await expect(shownAlert(page)).toHaveText('Не вдалося завантажити замовлення: Помилка API: статус 500');
    await expect(row(page, orderName)).toHaveCount(1);

    await page.route('**/api/CalculatedOrders', (route) => route.abort('connectionrefused'), { times: 1 });
    await page.getByRole('button', { name: 'Оновити дані' }).click();
    await expect(shownAlert(page)).toContainText('Не вдалося завантажити замовлення: ');
    await expect(shownAlert(page)).not.toContainText('Помилка API');
    await expect(row(page, orderName)).toHaveCount(1);

    // a load that succeeds clears the banner
    await page.getByRole('button', { name: 'Оновити дані' }).click();
    await expect(shownAlert(page)).toHaveCount(0);
    await expect(row(page, orderName)).toHaveCount(1);
  });
});
