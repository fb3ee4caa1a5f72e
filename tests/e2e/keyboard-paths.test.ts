import type { Page } from '@playwright/test';
import { expect, test, type KorvantServer } from './harness';
import { activate, choose, signInByKeys, tabTo, typeInto } from './keyboard';

// The plant's main paths done with the keyboard alone: no click, no fill.
// Records that a path starts from are made through the API, as another user
// would have made them.

const tag = () => Math.random().toString(36).slice(2, 8);

const sidebar = (page: Page, name: string) =>
  activate(page, page.getByRole('button', { name, exact: true }), {
    back: true,
  });

/** Answers a message box with Enter: its default button has the focus. */
async function acknowledge(page: Page, text: string | RegExp) {
  const box = page.getByRole('alertdialog', { name: text });
  await expect(box).toBeVisible();
  await page.keyboard.press('Enter');
  await expect(box).toHaveCount(0);
}

async function post(page: Page, korvant: KorvantServer, path: string, data: unknown) {
  const answer = await page.request.post(`${korvant.origin}/api/${path}`, {
    data,
  });
  expect(answer.ok(), await answer.text()).toBe(true);
  return answer.json();
}

const storedOrder = async (page: Page, korvant: KorvantServer, orderName: string) => {
  const orders: { orderName: string; orderStatus: string }[] = await (
    await page.request.get(`${korvant.origin}/api/CalculatedOrders`)
  ).json();
  return orders.find((order) => order.orderName === orderName);
};

test('cost a job and launch it', async ({ page, korvant }) => {
  const orderName = `Клавіші ${tag()}`;
  await signInByKeys(page, korvant.user);
  await sidebar(page, 'Менеджер');
  await activate(
    page,
    page.getByRole('button', {
      name: /Новий розрахунок.*Створити калькуляцію з нуля/,
    }),
  );

  await activate(page, page.getByRole('button', { name: /^Модуль 1/ }));
  const client = page.getByLabel('Клієнт', { exact: true });
  await choose(page, client, (await client.locator('option').nth(1).textContent())!);
  await typeInto(page, page.getByLabel('Назва замовлення'), orderName);
  await activate(page, page.getByRole('button', { name: 'Наступний модуль' }), {
    back: true,
  });

  await expect(page.getByText('Модуль 2 із 7')).toBeVisible();
  await choose(page, page.getByLabel('Основна самоклейка'), /^Напівглянець Стандарт/);
  await activate(page, page.getByRole('button', { name: 'Назад до всіх модулів' }), { back: true });
  await activate(page, page.getByRole('button', { name: /^Модуль 5/ }));
  await choose(page, page.getByLabel('Друкарський рапорт'), /z\s*=?\s*96|96/);
  await typeInto(page, page.getByLabel('Довж. по рапорту'), '100');
  await typeInto(page, page.getByLabel('Висота формату'), '70');
  await typeInto(page, page.getByLabel('Зазор рапорту'), '3');
  await typeInto(page, page.getByLabel('Струмків'), '2');

  await activate(page, page.getByRole('button', { name: 'РОЗРАХУВАТИ' }), {
    back: true,
  });
  await expect(page.getByRole('region', { name: 'Розрахункові показники' }).locator('pre')).toContainText(orderName);
  await activate(page, page.getByRole('button', { name: 'ЗАПУСТИТИ В РОБОТУ' }), { back: true });
  await acknowledge(page, 'Замовлення запущено у виробництво!');
  expect(await storedOrder(page, korvant, orderName)).toMatchObject({
    orderStatus: 'Новий',
  });
});

test('approve an order and send it to the print plan', async ({ page, korvant }) => {
  const orderName = `Клавіші ${tag()}`;
  await signInByKeys(page, korvant.user);
  await post(page, korvant, 'CalculatedOrders', {
    clientName: 'ТОВ «Тестовий Клієнт»',
    orderName,
    quantity: 12000,
    finalPrice: 4321,
    orderStatus: 'Новий',
    orderDetailsText: 'Розрахунок',
    manager: korvant.user.name,
    materialRequirements: [],
    estimatedPrintMeters: 250,
  });
  await sidebar(page, 'Замовлення');
  // The section opens on its search field.
  await expect(page.getByRole('searchbox', { name: 'Пошук номеру, клієнта, замовлення' })).toBeFocused();
  await page.keyboard.type(orderName);
  const row = page.getByRole('row').filter({ hasText: orderName });
  await expect(page.locator('main tbody tr')).toHaveCount(1);
  await activate(page, row.getByRole('button', { name: 'Переглянути деталі' }));

  const dialog = page.getByRole('dialog');
  const stages = dialog.getByRole('region', {
    name: 'Керування етапами виробництва',
  });
  await activate(page, stages.getByRole('button', { name: 'Затвердити замовлення' }));
  await expect(dialog.getByRole('heading', { level: 2 }).locator('..')).toContainText('Затверджено');
  await activate(page, stages.getByRole('button', { name: 'Відправити у план друку' }));
  await expect(dialog.getByRole('heading', { level: 2 }).locator('..')).toContainText('План друку');
  await page.keyboard.press('Escape');
  await expect(dialog).toHaveCount(0);
  expect(await storedOrder(page, korvant, orderName)).toMatchObject({
    orderStatus: 'План друку',
  });
});

test('book a receipt in rolls and print their labels', async ({ page, korvant }) => {
  const id = tag();
  const category = `Клавіші-${id}`;
  const name = `Плівка ${id}`;
  await signInByKeys(page, korvant.user);
  await post(page, korvant, 'Materials', {
    name,
    category,
    unit: 'м.кв',
    pricePerUnit: 4,
    minQuantity: 0,
    width: 0.33,
  });
  await sidebar(page, 'WMS Склад');
  await activate(page, page.getByRole('button', { name: 'Прихідні накладні (Журнал)' }), { back: true });
  await activate(page, page.getByRole('button', { name: 'Створити приходну накладну' }));

  const dialog = page.getByRole('dialog', { name: 'Нова прихідна накладна' });
  await choose(page, dialog.getByLabel('Категорія (Фільтр)'), category);
  await choose(page, dialog.getByLabel('Оберіть матеріал'), `${name} (${category})`);
  await typeInto(page, dialog.getByLabel('Номер видаткової накладної'), `ВН-${id}`);
  await tabTo(page, dialog.getByRole('switch', { name: 'Створити WMS етикетки для рулонів' }));
  await page.keyboard.press('Space');
  await typeInto(page, dialog.getByLabel('Кількість рулонів, група 1'), '2');
  await typeInto(page, dialog.getByLabel('Розмір рулону, група 1'), '1000');
  await expect(dialog.getByLabel('Кількість', { exact: true })).toHaveValue('660');
  await activate(page, dialog.getByRole('button', { name: 'Зберегти' }));

  await expect(page.getByText('Прихід оформлено та створено рулони!', { exact: true })).toBeVisible();
  const labels = page.getByRole('dialog', { name: 'Друк етикеток рулонів' });
  await expect(labels).toBeVisible();
  const [printWindow] = await Promise.all([page.waitForEvent('popup'), activate(page, labels.getByRole('button', { name: 'Друк' }))]);
  // The print window calls the print dialog and closes itself half a second later.
  await expect.poll(() => printWindow.isClosed()).toBe(true);
});

test('cover a purchase request with wider rolls from stock', async ({ page, korvant }) => {
  const id = tag();
  const category = `Плівка-${id}`;
  const needed = `Плівка ${id} 250`;
  await signInByKeys(page, korvant.user);
  await post(page, korvant, 'Materials', {
    name: needed,
    category,
    unit: 'м.п.',
    pricePerUnit: 10,
    minQuantity: 1000,
    width: 0.25,
  });
  const donor = `Плівка ${id} 500`;
  await post(page, korvant, 'Materials', {
    name: donor,
    category,
    unit: 'м.п.',
    pricePerUnit: 10,
    minQuantity: 0,
    width: 0.5,
  });
  const donorId = ((await (await page.request.get(`${korvant.origin}/api/Materials`)).json()) as { id: number; name: string }[]).find(
    (material) => material.name === donor,
  )!.id;
  await post(page, korvant, 'Stock/operation', {
    MaterialId: donorId,
    SupplierId: null,
    OperationType: 'IN',
    Quantity: 1500,
    Price: 10,
    Width: 0.5,
    Comment: 'Прихід',
    Manager: 'Тестувальник',
    InvoiceNumber: null,
    InvoiceDate: null,
  });

  await sidebar(page, 'Постачання');
  await activate(page, page.getByRole('button', { name: 'Аналіз дефіциту' }));
  await expect(page.getByRole('status').filter({ hasText: 'Аналіз дефіциту завершено!' })).toBeVisible();
  await typeInto(
    page,
    page.getByRole('searchbox', {
      name: 'Пошук за замовленням, клієнтом чи матеріалом',
    }),
    needed,
    { back: true },
  );
  const row = page.getByRole('row').filter({ hasText: needed });
  await tabTo(page, row);
  await page.keyboard.press('Enter');
  await expect(row).toHaveAttribute('aria-selected', 'true');
  await activate(page, page.getByRole('button', { name: 'Підібрати заміну' }), {
    back: true,
  });

  const dialog = page.getByRole('dialog', {
    name: 'Підбір сумісних замін (Ширші рулони)',
  });
  await activate(page, dialog.getByRole('row').filter({ hasText: donor }).getByRole('button', { name: 'Доповнити' }));
  await expect(dialog.getByText('Залишилось розподілити')).toHaveCount(0);
  await activate(page, dialog.getByRole('button', { name: 'Провести заміну' }));
  await expect(page.getByRole('status').filter({ hasText: 'Заміну успішно проведено!' })).toBeVisible();
  await expect(row.getByText('Виконано (Заміна)')).toBeVisible();
});
