import type { Page } from '@playwright/test';
import { decodeAniloxes, decodeClients, decodeMachineProfiles, decodeMaterials, decodeRaports } from '../../client/records/decode';
import { defaultCalculatorForm, NO_CALCULATION } from '../../client/orders/manager/calculatorForm';
import { calculate, takeLoadedForm } from '../../client/orders/manager/calculatorRules';
import { buildSnapshot, loadDraft } from '../../client/orders/manager/drafts/snapshot';
import type { ManagerReferences } from '../../client/orders/manager/managerReferences';
import { loadTemplate } from '../../client/orders/manager/repeats/templateLoader';
import { fillJob, openModule } from './calculatorJob';
import { expect, signIn, test, type KorvantServer } from './harness';

// The manager section's lists against the reference back-end: drafts saved
// from the calculator, listed, reopened and deleted; a repeat order and a
// template (from the demo data) loaded into the calculator; and the price
// matrix applying a row of its second table. Every draft a test makes
// carries a random tag in its order name.

const tag = () => `Тест ${Math.random().toString(36).slice(2, 8)}`;

async function openManager(page: Page, korvant: KorvantServer) {
  await signIn(page, korvant.user);
  await page.getByRole('button', { name: 'Менеджер', exact: true }).click();
}

/** A sub-tab from the landing page's tiles or from the bar above a sub-tab. */
const subTab = (page: Page, name: string) => page.getByRole('button', { name: new RegExp(`^${name}`) }).first();

/** Answers the message box that shows `text` (a string matches exactly). */
async function answer(page: Page, text: string | RegExp, button: 'OK' | 'Так' | 'Ні' = 'OK') {
  const box = page.getByRole('alertdialog', { name: text });
  await box.getByRole('button', { name: button }).click();
  await expect(box).toBeHidden();
}

/** The calculator's module overview: its first card. */
const overview = (page: Page) => page.getByRole('button', { name: /^Модуль 1 / });

test('a draft is saved from the calculator, listed, reopened and deleted', async ({ page, korvant }) => {
  const name = tag();
  await openManager(page, korvant);
  await subTab(page, 'Новий розрахунок').click();
  await fillJob(page, name);

  await page.getByRole('button', { name: 'ЗБЕРЕГТИ ЧЕРНЕТКУ' }).click();
  await answer(page, 'Розрахунок збережено в чернетки!');
  await expect(page.getByRole('heading', { name: 'Холодні прорахунки (Чернетки)' })).toBeVisible();
  await page.getByRole('searchbox', { name: 'Пошук чернеток' }).fill(name);
  const row = page.getByRole('row').filter({ hasText: name });
  await expect(row).toContainText('100x70 (Z-2)');
  await expect(row).toContainText('10 000 шт.');

  // Reopened into a cleared form, the draft brings its name back.
  await subTab(page, 'Новий розрахунок').click();
  await page.getByRole('button', { name: 'ОЧИСТИТИ ФОРМУ' }).click();
  await expect(page.getByText(name)).toHaveCount(0);
  await subTab(page, 'Холодні прорахунки').click();
  await page.getByRole('searchbox', { name: 'Пошук чернеток' }).fill(name);
  await row.getByRole('button', { name: 'Завантажити' }).click();
  await expect(overview(page)).toBeVisible();
  await expect(page.getByText(`Замовлення: ${name}`)).toBeVisible();

  await subTab(page, 'Холодні прорахунки').click();
  await page.getByRole('searchbox', { name: 'Пошук чернеток' }).fill(name);
  await row.getByRole('button', { name: 'Видалити' }).click();
  await answer(page, 'Видалити цю чернетку?', 'Так');
  await expect(page.getByText('Немає збережених чернеток розрахунків.')).toBeVisible();
});

test('a draft of every demo template, stored and reopened, costs what it cost before saving', async ({ page, korvant }) => {
  await signIn(page, korvant.user);
  const read = async (path: string) => (await page.request.get(`${korvant.origin}/api/${path}`)).json();
  const refs: ManagerReferences = {
    profile: decodeMachineProfiles(await read('MachineProfiles'))[0],
    clients: decodeClients(await read('Clients')),
    raports: decodeRaports(await read('Raports')),
    workingDies: [],
    materials: decodeMaterials(await read('Materials')),
    aniloxes: decodeAniloxes(await read('Aniloxes')),
  };
  const costed = (state: Parameters<typeof calculate>[0]) => {
    const outcome = calculate(state, refs);
    expect(outcome.message).toBeNull();
    return outcome.state;
  };

  const templates: { orderName: string; jsonData: string }[] = await read('RepeatOrders/templates');
  expect(templates.length).toBeGreaterThan(5);
  const saved = new Map<number, { name: string; price: number; description: string }>();
  for (const template of templates) {
    const fresh = defaultCalculatorForm();
    const loaded = loadTemplate(fresh, template.jsonData, refs);
    if (!loaded.ok) throw new Error(`${template.orderName}: ${loaded.error}`);
    const { form, shown } = costed({ form: takeLoadedForm(fresh, loaded, refs).form, shown: NO_CALCULATION });
    const draft = { clientName: form.selectedClient, orderName: form.orderName, quantity: form.quantity, jsonData: JSON.stringify(buildSnapshot(form)) };
    const answer = await page.request.post(`${korvant.origin}/api/ColdCalculations`, { data: draft });
    expect(answer.ok(), await answer.text()).toBe(true);
    saved.set((await answer.json()).id, { name: template.orderName, price: shown.lastFinalPrice, description: shown.description });
  }

  // Reopened into another job's form, as a manager coming back to it later would.
  const other = takeLoadedForm(defaultCalculatorForm(), loadDraft(defaultCalculatorForm(), JSON.stringify({ colorsCount: 1 }))!, refs).form;
  const stored: { id: number; jsonData: string }[] = (await read('ColdCalculations')).filter((d: { id: number }) => saved.has(d.id));
  expect(stored).toHaveLength(templates.length);
  for (const draft of stored) {
    const expected = saved.get(draft.id)!;
    const reopened = takeLoadedForm(other, loadDraft(other, draft.jsonData)!, refs).form;
    const after = costed({ form: reopened, shown: NO_CALCULATION }).shown;
    expect({ name: expected.name, price: after.lastFinalPrice, description: after.description }).toEqual(expected);
  }
});

test('a draft saved from the screen reopens with its inks and recalculates to the same figures', async ({ page, korvant }) => {
  const name = tag();
  await openManager(page, korvant);
  await subTab(page, 'Шаблони етикеток').click();
  await page.getByRole('searchbox', { name: 'Пошук шаблонів' }).fill('Гауда');
  await page.getByRole('table', { name: 'Шаблони етикеток' }).getByText('Етикетка сиру Гауда 300 г', { exact: true }).dblclick();
  await answer(page, 'Шаблон "Етикетка сиру Гауда 300 г" завантажено!');
  await openModule(page, 'Загальна інформація');
  await page.getByLabel('Назва замовлення').fill(name);
  await page.getByRole('button', { name: 'РОЗРАХУВАТИ' }).click();
  const figures = page.getByRole('region', { name: 'Розрахункові показники' });
  await expect(figures.getByText('Ціна з маржею:')).toBeVisible();
  const description = await figures.locator('pre').textContent();
  const price = await figures.getByText('Ціна з маржею:').locator('xpath=following-sibling::dd').textContent();

  await page.getByRole('button', { name: 'ЗБЕРЕГТИ ЧЕРНЕТКУ' }).click();
  await answer(page, 'Розрахунок збережено в чернетки!');
  await subTab(page, 'Новий розрахунок').click();
  await page.getByRole('button', { name: 'ОЧИСТИТИ ФОРМУ' }).click();
  await subTab(page, 'Холодні прорахунки').click();
  await page.getByRole('searchbox', { name: 'Пошук чернеток' }).fill(name);
  await page.getByRole('row').filter({ hasText: name }).getByRole('button', { name: 'Завантажити' }).click();

  await expect(page.getByRole('button', { name: /^Модуль 3 / })).toContainText('Налаштовано фарб: 4 із 4');
  await openModule(page, 'Друкарські секції (Фарби та Лаки)');
  for (const select of await page.getByRole('combobox').all()) await expect(select).not.toHaveValue('');
  await page.getByRole('button', { name: 'РОЗРАХУВАТИ' }).click();
  await expect(figures.locator('pre')).toHaveText(description!);
  await expect(figures.getByText('Ціна з маржею:').locator('xpath=following-sibling::dd')).toHaveText(price!);
});

test('a repeat order loads into the calculator after its question', async ({ page, korvant }) => {
  await openManager(page, korvant);
  await subTab(page, 'Повторні замовлення').click();
  await expect(page.getByRole('heading', { name: 'Повторні замовлення' })).toBeVisible();
  const first = page.getByRole('row').filter({ has: page.getByRole('button', { name: 'Завантажити' }) }).first();
  await first.getByRole('button', { name: 'Завантажити' }).click();
  await answer(page, /^Завантажити замовлення ".*" в калькулятор для редагування\?$/, 'Так');
  const loaded = page.getByRole('alertdialog', { name: /^Шаблон ".*" завантажено!$/ });
  const orderName = /^Шаблон "(.*)" завантажено!$/.exec((await loaded.textContent())?.replace(/OK$/, '').trim() ?? '')?.[1] ?? '';
  await answer(page, /^Шаблон ".*" завантажено!$/);
  await expect(overview(page)).toBeVisible();
  if (orderName) await expect(page.getByText(`Замовлення: ${orderName}`)).toBeVisible();
});

test('templates are grouped, keep their collapsed groups, and load the selected one', async ({ page, korvant }) => {
  await openManager(page, korvant);
  await subTab(page, 'Шаблони етикеток').click();
  const table = page.getByRole('table', { name: 'Шаблони етикеток' });
  const templates = table.locator('tr[aria-selected]');
  await expect(templates.first()).toBeVisible();
  await expect(page.getByRole('button', { name: 'Завантажити' })).toBeDisabled();
  await expect(page.getByRole('button', { name: 'Видалити' })).toBeDisabled();

  // A collapsed customer stays collapsed across another sub-tab.
  const customer = table.getByRole('button', { expanded: true }).first();
  const customerName = (await customer.textContent())!.replace(/^—/, '').trim();
  const shownBefore = await templates.count();
  await customer.click();
  await expect(table.getByRole('button', { name: customerName, exact: true })).toHaveAttribute('aria-expanded', 'false');
  expect(await templates.count()).toBeLessThan(shownBefore);
  await subTab(page, 'Повторні замовлення').click();
  await subTab(page, 'Шаблони етикеток').click();
  await expect(table.getByRole('button', { name: customerName, exact: true })).toHaveAttribute('aria-expanded', 'false');
  await table.getByRole('button', { name: customerName, exact: true }).click();

  await templates.first().click();
  await expect(templates.first()).toHaveAttribute('aria-selected', 'true');
  await page.getByRole('button', { name: 'Завантажити' }).click();
  await answer(page, /^Шаблон ".*" завантажено!$/);
  await expect(overview(page)).toBeVisible();
});

test('the price matrix applies a row of its second table and leaves the calculator pricing by unit price', async ({ page, korvant }) => {
  await openManager(page, korvant);
  await subTab(page, 'Новий розрахунок').click();
  await page.getByRole('button', { name: 'МАТРИЦЯ ЦІН' }).click();
  await answer(page, 'Спочатку введіть розміри та оберіть рапорт!');

  const name = tag();
  await fillJob(page, name);
  await page.getByRole('button', { name: 'МАТРИЦЯ ЦІН' }).click();
  const dialog = page.getByRole('dialog', { name: `Матриця тиражів: ${name}` });
  await expect(dialog).toBeVisible();
  await expect(dialog.getByRole('img', { name: 'Ціна за 1 шт залежно від тиражу' })).toBeVisible();

  const byPrice = dialog.getByRole('table', { name: '2. Підбір маржинальності (від Ціни продажу)' });
  const second = byPrice.getByRole('row').nth(2); // header, 10 000, 25 000
  await expect(second.getByRole('textbox', { name: 'Тираж (шт)' })).toHaveValue('25000');
  await second.getByRole('textbox', { name: 'Ціна продажу 1 шт (ВВЕДЕНА)' }).fill('0,5');
  await expect(second).toContainText('12 500,00 грн');
  // The first table shows the same run length with the markup the price gives.
  const byMarkup = dialog.getByRole('table', { name: '1. Стандартний розрахунок (від Націнки)' });
  const markupShown = await byMarkup.getByRole('row').nth(2).getByRole('textbox', { name: 'Націнка %' }).inputValue();
  expect(Number(markupShown.replace(',', '.'))).not.toBe(30);
  await second.getByRole('button', { name: 'Застосувати' }).click();
  await expect(dialog).toBeHidden();

  await expect(page.getByText('Фінансові параметри').first()).toBeVisible();
  const quantity = page.getByLabel('Тираж (шт)');
  const unitPrice = page.getByLabel('Ціна 1 шт (Автоматичний перерахунок)');
  const markup = page.getByLabel('Націнка / Маржа (%)');
  await expect(quantity).toHaveValue('25000');
  await expect(unitPrice).toHaveValue('0,5');
  await expect(markup).toHaveValue(markupShown);

  // Pricing by unit price: another run length keeps the price and derives the markup.
  await quantity.fill('50000');
  await expect(markup).not.toHaveValue(markupShown);
  await expect(unitPrice).toHaveValue('0,5');
});
