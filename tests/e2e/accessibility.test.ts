import type { Locator, Page } from '@playwright/test';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fillJob } from './calculatorJob';
import { expect, signIn, test } from './harness';

// Every screen, sub-view and dialog in both themes, checked with axe-core
// against the WCAG 2.0/2.1 A and AA rules on the demo data. One walk, one
// report: each place lists the rules it breaks and the elements that break them.

// axe-core is one of the client's development packages.
const AXE_SCRIPT = createRequire(join(__dirname, '../../client/package.json')).resolve('axe-core/axe.min.js');
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

// The page's own policy admits only its scripts; axe is put in by the test.
test.use({ bypassCSP: true, actionTimeout: 10_000 });

type Theme = 'dark' | 'light';

const section = (page: Page, name: string) => page.getByRole('button', { name, exact: true }).click();
const button = (page: Page, name: string | RegExp) => page.getByRole('button', { name, exact: typeof name === 'string' }).first();

/** Chooses the first record of the shown table (group rows have fewer cells). */
const chooseFirstRow = (page: Page) => page.locator('main tbody tr:has(td:nth-child(4))').first().click();

async function warehouse(page: Page, view: string) {
  await section(page, 'WMS Склад');
  await button(page, view).click();
}

/** The balances with their groups opened by a search, and a material chosen. */
async function chooseMaterial(page: Page) {
  await warehouse(page, 'Складські залишки');
  await page.getByLabel('Шукати за назвою матеріалу чи постачальником').fill('а');
  await chooseFirstRow(page);
}

/** The first place of rack A, whose rolls are listed below the map. */
async function chooseLocation(page: Page) {
  await warehouse(page, 'Управління складом (WMS)');
  await button(page, 'Стелаж A').click();
  await button(page, /Місце 1/).click();
}

/** The first purchase request chosen, its details beside the list. */
async function chooseRequest(page: Page) {
  await section(page, 'Постачання');
  // A second click on the chosen row would let it go.
  if (!(await page.getByRole('region', { name: 'Деталі заявки' }).isVisible())) await chooseFirstRow(page);
}

async function manager(page: Page, tile: RegExp) {
  await section(page, 'Менеджер');
  await button(page, tile).click();
}

async function calculationFilled(page: Page) {
  await manager(page, /Новий розрахунок/);
  await fillJob(page, 'Перевірка доступності');
}

async function directory(page: Page, tab: string) {
  await section(page, 'Довідники');
  await button(page, tab).click();
}

/**
 * A place of the walk: how to reach it from the main layout with no dialog
 * open, the button pressed there (if any), and what shows once it is open.
 */
interface Place {
  readonly name: string;
  readonly reach: (page: Page) => Promise<unknown>;
  readonly press?: string | RegExp;
  readonly shows: (page: Page) => Locator;
}

const dialog = (page: Page) => page.getByRole('dialog');
const withButton = (name: string | RegExp) => (page: Page) => button(page, name);

const PLACES: readonly Place[] = [
  { name: 'Головна', reach: (page) => section(page, 'Головна'), shows: withButton(/#\d/) },
  { name: 'Головна: деталі замовлення', reach: (page) => section(page, 'Головна'), press: /#\d/, shows: dialog },
  { name: 'Склад: залишки', reach: (page) => warehouse(page, 'Складські залишки'), shows: withButton('Історія') },
  { name: 'Склад: історія матеріалу', reach: chooseMaterial, press: 'Історія', shows: dialog },
  { name: 'Склад: витрата', reach: chooseMaterial, press: '- Витрата', shows: dialog },
  { name: 'Склад: резерви матеріалу', reach: chooseMaterial, press: 'Резерв', shows: dialog },
  {
    name: 'Склад: журнал накладних',
    reach: (page) => warehouse(page, 'Прихідні накладні (Журнал)'),
    shows: withButton('Створити приходну накладну'),
  },
  {
    name: 'Склад: нова прихідна накладна',
    reach: (page) => warehouse(page, 'Прихідні накладні (Журнал)'),
    press: 'Створити приходну накладну',
    shows: dialog,
  },
  { name: 'Склад: управління складом', reach: (page) => warehouse(page, 'Управління складом (WMS)'), shows: withButton('Додати локацію') },
  { name: 'Склад: нова локація', reach: (page) => warehouse(page, 'Управління складом (WMS)'), press: 'Додати локацію', shows: dialog },
  { name: 'Склад: місце стелажа і його рулони', reach: chooseLocation, shows: withButton('Друк QR локації') },
  { name: 'Склад: друк етикетки локації', reach: chooseLocation, press: 'Друк QR локації', shows: dialog },
  { name: 'Склад: переміщення рулону', reach: chooseLocation, press: 'Переміщення', shows: dialog },
  {
    name: 'Склад: розміщення',
    reach: (page) => warehouse(page, 'Управління складом (WMS)'),
    press: 'Розміщення',
    shows: (page) => page.getByLabel('Код з етикетки'),
  },
  {
    name: 'Склад: зарезервовані матеріали',
    reach: (page) => warehouse(page, 'Зарезервовані матеріали'),
    shows: (page) => page.getByRole('heading', { name: 'Зарезервовані матеріали' }),
  },
  { name: 'Постачання', reach: (page) => section(page, 'Постачання'), shows: withButton('Підібрати заміну') },
  { name: 'Постачання: деталі заявки', reach: chooseRequest, shows: (page) => page.getByRole('region', { name: 'Деталі заявки' }) },
  { name: 'Постачання: підібрати заміну', reach: chooseRequest, press: 'Підібрати заміну', shows: dialog },
  { name: 'Замовлення: реєстр', reach: (page) => section(page, 'Замовлення'), shows: withButton('Переглянути деталі') },
  { name: 'Замовлення: деталі', reach: (page) => section(page, 'Замовлення'), press: 'Переглянути деталі', shows: dialog },
  {
    name: 'Замовлення: питання перед видаленням',
    reach: (page) => section(page, 'Замовлення'),
    press: 'Видалити замовлення',
    shows: (page) => page.getByRole('alertdialog'),
  },
  { name: 'Менеджер', reach: (page) => section(page, 'Менеджер'), shows: withButton(/Новий розрахунок/) },
  { name: 'Менеджер: калькулятор', reach: (page) => manager(page, /Новий розрахунок/), shows: withButton('РОЗРАХУВАТИ') },
  {
    name: 'Менеджер: модуль і результат розрахунку',
    reach: calculationFilled,
    press: 'РОЗРАХУВАТИ',
    shows: (page) => page.getByText('Собівартість:'),
  },
  { name: 'Менеджер: матриця цін', reach: calculationFilled, press: 'МАТРИЦЯ ЦІН', shows: dialog },
  ...[/Холодні прорахунки/, /Повторні замовлення/, /Шаблони етикеток/].map((tile) => ({
    name: `Менеджер: ${tile.source}`,
    reach: (page: Page) => manager(page, tile),
    shows: (page: Page) => page.getByRole('table'),
  })),
  ...['Клієнти', 'Ножі / Штампи', 'Матеріали', 'Анілокси', 'Співробітники', 'Параметри верстатів'].map((tab) => ({
    name: `Довідники: ${tab}`,
    reach: (page: Page) => directory(page, tab),
    shows: withButton('Редагувати'),
  })),
  { name: 'Довідники: новий матеріал', reach: (page) => directory(page, 'Матеріали'), press: 'Додати', shows: dialog },
  { name: 'Довідники: редагувати ніж', reach: (page) => directory(page, 'Ножі / Штампи'), press: 'Редагувати', shows: dialog },
  {
    name: 'Заглушка розділу',
    reach: (page) => section(page, 'Технолог'),
    shows: (page) => page.getByRole('heading', { name: /у розробці/ }),
  },
];

async function open(page: Page, place: Place) {
  await place.reach(page);
  if (place.press !== undefined) await button(page, place.press).click();
  await expect(place.shows(page).first()).toBeVisible();
}

interface Finding {
  readonly place: string;
  readonly rule: string;
  readonly targets: readonly string[];
}

async function axeFindings(page: Page, place: string): Promise<Finding[]> {
  // Let the theme's colour fade and the entry animations settle.
  await page.waitForTimeout(400);
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: AXE_SCRIPT });
  const violations = await page.evaluate(async (tags) => {
    const axe = (
      window as unknown as {
        axe: {
          run(context: Document, options: object): Promise<{ violations: AxeViolation[] }>;
        };
      }
    ).axe;
    const result = await axe.run(document, {
      runOnly: { type: 'tag', values: tags },
      resultTypes: ['violations'],
    });
    return result.violations.map((v) => ({
      id: v.id,
      targets: v.nodes.map((n) => `${n.target.join(' ')} ${n.failureSummary?.split('\n')[1]?.trim() ?? ''}`),
    }));
  }, TAGS);
  return violations.map((v) => ({ place, rule: v.id, targets: v.targets }));
}

interface AxeViolation {
  id: string;
  nodes: { target: string[]; failureSummary?: string }[];
}

async function closeEverything(page: Page) {
  for (let i = 0; i < 4 && (await page.locator('[role=dialog], [role=alertdialog]').count()) > 0; i++) {
    await page.keyboard.press('Escape');
  }
  await expect(page.locator('[role=dialog], [role=alertdialog]')).toHaveCount(0);
}

async function useTheme(page: Page, theme: Theme) {
  const toggle = page.getByRole('button', {
    name: theme === 'dark' ? 'Переключити на темну тему' : 'Переключити на світлу тему',
  });
  if (await toggle.isVisible()) await toggle.click();
  await expect(page.locator('html')).toHaveClass(theme === 'dark' ? /\bdark\b/ : /^(?!.*\bdark\b)/);
}

test('every screen, sub-view and dialog passes the WCAG 2.1 A and AA rules of axe in both themes', async ({ page, korvant }) => {
  test.setTimeout(900_000);
  const findings: Finding[] = [];

  await page.goto('./');
  await expect(page.getByRole('button', { name: 'Увійти' })).toBeVisible();
  findings.push(...(await axeFindings(page, 'Вхід')));

  await signIn(page, korvant.user);
  for (const theme of ['dark', 'light'] as const) {
    await closeEverything(page);
    await useTheme(page, theme);
    for (const place of PLACES) {
      await closeEverything(page);
      await open(page, place);
      findings.push(...(await axeFindings(page, `${place.name} [${theme}]`)));
    }
  }

  const report = findings.map((f) => `${f.place}: ${f.rule} (${f.targets.length})\n    ${f.targets.join('\n    ')}`).join('\n');
  expect(findings, report).toEqual([]);
});
