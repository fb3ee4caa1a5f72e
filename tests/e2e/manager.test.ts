import type { Page } from '@playwright/test';
import { decodeAniloxes, decodeMachineProfiles, decodeMaterials, decodeRaports } from '../../client/records/decode';
import { calculateJob, type ReferenceData } from '../../client/orders/engine';
import { defaultCalculatorForm, newInkRow, type CalculatorForm } from '../../client/orders/manager/calculatorForm';
import { formatUkrainian } from '../../client/ui/format';
import { expect, signIn, test, type KorvantServer } from './harness';

// The manager's calculator against the reference back-end and its demo plant.
// Expected figures come from the costing engine run here on the same records
// the page loaded, so the test checks the screen's wiring, not the arithmetic.

const tag = () => Math.random().toString(36).slice(2, 8);
const MAIN_STOCK = 'Напівглянець Стандарт';

async function openCalculator(page: Page, korvant: KorvantServer) {
  await signIn(page, korvant.user);
  await page.getByRole('button', { name: 'Менеджер', exact: true }).click();
  await expect(page.getByRole('heading', { name: 'Розрахунок собівартості' })).toBeVisible();
  await page.getByRole('button', { name: /Новий розрахунок.*Створити калькуляцію з нуля/ }).click();
  await expect(page.getByRole('button', { name: /Модуль 1.*Загальна інформація/ })).toBeVisible();
}

const openModule = (page: Page, n: number) => page.getByRole('button', { name: new RegExp(`^Модуль ${n}`) }).click();
const backToOverview = (page: Page) => page.getByRole('button', { name: 'Назад до всіх модулів' }).click();
const description = (page: Page) => page.getByRole('region', { name: 'Розрахункові показники' }).locator('pre');

async function referenceData(page: Page, korvant: KorvantServer): Promise<ReferenceData> {
  const read = async (resource: string) => (await page.request.get(`${korvant.origin}/api/${resource}`)).json();
  return {
    profile: decodeMachineProfiles(await read('MachineProfiles'))[0] ?? null,
    raports: decodeRaports(await read('Raports')),
    materials: decodeMaterials(await read('Materials')),
    aniloxes: decodeAniloxes(await read('Aniloxes')),
  };
}

/** Types the engine's worked-example layout on the demo records; answers the form as the engine should see it. */
async function typeExampleJob(page: Page, refs: ReferenceData, orderName: string): Promise<CalculatorForm> {
  await openModule(page, 1);
  await page.getByLabel('Назва замовлення').fill(orderName);
  await backToOverview(page);

  await openModule(page, 2);
  await page.getByLabel('Фарб').fill('4');
  await expect(page.getByLabel('Кліше')).toHaveValue('4');
  const stock = refs.materials.find((m) => m.name === MAIN_STOCK)!;
  await page.getByLabel('Основна самоклейка').selectOption(String(stock.id));
  await page.getByRole('button', { name: 'Наступний модуль' }).click();
  await expect(page.getByText('Модуль 3 із 7')).toBeVisible();
  await expect(page.getByLabel('% Запеч:')).toHaveCount(4);

  await openModuleFromOpen(page, 5);
  const z96 = refs.raports.find((r) => r.z === 96)!;
  await page.getByLabel('Друкарський рапорт').selectOption(String(z96.id));
  await page.getByLabel('Довж. по рапорту').fill('100');
  await page.getByLabel('Висота формату').fill('70');
  await page.getByLabel('Зазор рапорту').fill('3');
  await page.getByLabel('Струмків').fill('2');
  await expect(page.getByLabel('Ширина матеріалу (мм)')).toHaveValue('160');

  return {
    ...defaultCalculatorForm(),
    orderName,
    colorsCount: 4,
    newClichesCount: 4,
    inkRows: [newInkRow(), newInkRow(), newInkRow(), newInkRow()],
    material1Id: String(stock.id),
    selectedRaportId: String(z96.id),
    lengthRepeat: 100,
    heightFormat: 70,
    gapRepeat: 3,
    labelsAcross: 2,
  };
}

async function openModuleFromOpen(page: Page, n: number) {
  await backToOverview(page);
  await openModule(page, n);
}

async function calculateAndCheck(page: Page, form: CalculatorForm, refs: ReferenceData) {
  const expected = calculateJob(form, refs);
  if (!expected.ok) throw new Error(`the engine refused the job: ${expected.message}`);
  await page.getByRole('button', { name: 'РОЗРАХУВАТИ' }).click();
  await expect.poll(() => description(page).textContent()).toBe(expected.result.description);
  const figures = page.getByRole('region', { name: 'Розрахункові показники' });
  await expect(figures.getByText(`${formatUkrainian(expected.result.costPrice, 0)} грн.`)).toBeVisible();
  await expect(figures.getByText(`${formatUkrainian(expected.result.finalPrice, 0)} грн.`)).toBeVisible();
  return expected.result;
}

async function okMessage(page: Page, text: string) {
  const box = page.getByRole('alertdialog', { name: text });
  await expect(box).toBeVisible();
  await box.getByRole('button', { name: 'OK' }).click();
  await expect(box).toHaveCount(0);
}

async function createClient(page: Page): Promise<string> {
  const name = `ТОВ «Тест ${tag()}»`;
  await openModule(page, 1);
  await page.getByRole('button', { name: '+ Додати нового' }).click();
  const dialog = page.getByRole('dialog', { name: 'Створити нового клієнта' });
  await expect(dialog.getByLabel('Код клієнта (ID)')).not.toHaveValue('');
  await dialog.getByRole('button', { name: 'Створити' }).click();
  await okMessage(page, 'Будь ласка, введіть назву компанії!');
  await dialog.getByLabel('Назва компанії').fill(`  ${name} `);
  await dialog.getByRole('button', { name: 'Створити' }).click();
  await expect(dialog).toHaveCount(0);
  await expect(page.getByLabel('Клієнт', { exact: true })).toHaveValue(name);
  await backToOverview(page);
  return name;
}

test.describe('manager calculator', () => {
  test('the worked example typed into the modules gives its description and figures', async ({ page, korvant }) => {
    await openCalculator(page, korvant);
    const refs = await referenceData(page, korvant);
    const form = await typeExampleJob(page, refs, 'Мед липовий 250 г');
    const result = await calculateAndCheck(page, form, refs);
    expect(result.webWidth).toBe(160);
    expect(result.labelsPerRepeat).toBe(6);

    // Markup typed after a calculation re-costs at once; the summary follows.
    await backToOverview(page);
    await openModule(page, 7);
    await page.getByLabel('Націнка / Маржа (%)').fill('50');
    const at50 = calculateJob(form, refs, 10000, 50);
    await expect.poll(() => description(page).textContent()).toBe(at50.ok && at50.result.description);
    await backToOverview(page);
    await expect(page.getByRole('button', { name: /Модуль 7/ })).toContainText('Маржа: 50% • Враховано: Фарби, Штамп, Post press, Кліше, Енергія, Порізка');
  });

  test('a new customer, a launch that clears the form, and the order in the list', async ({ page, korvant }) => {
    await openCalculator(page, korvant);
    const refs = await referenceData(page, korvant);
    const client = await createClient(page);
    const clients = await (await page.request.get(`${korvant.origin}/api/Clients`)).json();
    expect(clients.map((c: { name: string }) => c.name)).toContain(client);

    const orderName = `Етикетка ${tag()}`;
    const form = await typeExampleJob(page, refs, orderName);
    const result = await calculateAndCheck(page, form, refs);

    await page.getByRole('button', { name: 'ЗАПУСТИТИ В РОБОТУ' }).click();
    await okMessage(page, 'Замовлення запущено у виробництво!');
    await expect(description(page)).toHaveText('Введіть дані та натисніть розрахувати собівартість.');
    await expect(page.getByText('Собівартість:')).toHaveCount(0);
    await expect(page.getByRole('button', { name: /Модуль 1/ })).toContainText('Дані клієнта та назва замовлення не вказані');

    const orders = await (await page.request.get(`${korvant.origin}/api/CalculatedOrders`)).json();
    const order = orders.find((o: { orderName: string }) => o.orderName === orderName);
    expect(order).toMatchObject({
      clientName: client,
      quantity: 10000,
      finalPrice: result.finalPrice,
      orderStatus: 'Новий',
      orderDetailsText: result.description,
      manager: korvant.user.name,
    });
    const stored = order.materialsJson ?? order.MaterialsJson ?? order.materialRequirements;
    const lines = typeof stored === 'string' ? JSON.parse(stored) : stored;
    const names = lines.map((line: Record<string, unknown>) => line.materialName ?? line.MaterialName);
    expect(names).toContain(`${MAIN_STOCK} / 0.160`);
  });

  test('a refused launch keeps the form and says why', async ({ page, korvant }) => {
    await openCalculator(page, korvant);
    const refs = await referenceData(page, korvant);
    await page.getByRole('button', { name: 'ЗАПУСТИТИ В РОБОТУ' }).click();
    await okMessage(page, 'Будь ласка, введіть клієнта та назву замовлення!');

    await openModule(page, 1);
    await page.getByLabel('Клієнт', { exact: true }).selectOption({ index: 1 });
    await backToOverview(page);
    const form = await typeExampleJob(page, refs, 'Відмова');
    await calculateAndCheck(page, form, refs);
    const shown = await description(page).textContent();

    // The back-end's refusal is made here: the reference back-end accepts this body.
    await page.route('**/api/CalculatedOrders', (route) =>
      route.request().method() === 'POST' ? route.fulfill({ status: 400, contentType: 'text/plain; charset=utf-8', body: 'Тираж має бути цілим числом' }) : route.continue(),
    );
    await page.getByRole('button', { name: 'ЗАПУСТИТИ В РОБОТУ' }).click();
    await okMessage(page, 'Помилка: Тираж має бути цілим числом');
    expect(await description(page).textContent()).toBe(shown);
    await expect(page.getByLabel('Довж. по рапорту')).toHaveValue('100');
    await backToOverview(page);
    await expect(page.getByRole('button', { name: /Модуль 1/ })).toContainText('Замовлення: Відмова');
  });
});
