import type { Locator, Page } from '@playwright/test';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { expect, signIn, test } from './harness';

// Every screen, sub-view and dialog in both themes, checked with axe-core
// against the WCAG 2.0/2.1 A and AA rules on the demo data. One walk, one
// report: each place lists its rule, its impact and the elements that break it.

// axe-core is one of the client's development packages.
const AXE_SCRIPT = createRequire(join(__dirname, '../../client/package.json')).resolve('axe-core/axe.min.js');
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

// The page's own policy admits only its scripts; axe is put in by the test.
test.use({ bypassCSP: true, actionTimeout: 10_000 });

type Theme = 'dark' | 'light';

interface Place {
  readonly name: string;
  /** From the main layout with no dialog open, to the place. */
  readonly open: (page: Page) => Promise<unknown>;
}

const section = (page: Page, name: string) => page.getByRole('button', { name, exact: true }).click();
const dialogNamed = (page: Page, name: string | RegExp) => page.getByRole('dialog', { name });
const shown = async (locator: Locator) => {
  await expect(locator.first()).toBeVisible();
};

/** Chooses the first record of the shown table (group rows span the whole row). */
const chooseFirstRow = (page: Page) => page.locator('main tbody tr:has(td:nth-child(4))').first().click();

async function warehouse(page: Page, view: string) {
  await section(page, 'WMS Склад');
  await page.getByRole('button', { name: view }).click();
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
  await page.getByRole('button', { name: 'Стелаж A', exact: true }).click();
  await page
    .getByRole('button', { name: /Місце 1/ })
    .first()
    .click();
  await shown(page.getByRole('button', { name: 'Друк QR локації' }));
}

/** The first purchase request chosen, its details beside the list. */
async function chooseRequest(page: Page) {
  await section(page, 'Постачання');
  const details = page.getByRole('region', { name: 'Деталі заявки' });
  // A second click on the chosen row would let it go.
  if (!(await details.isVisible())) await chooseFirstRow(page);
  await shown(details);
}

async function manager(page: Page, tile: RegExp) {
  await section(page, 'Менеджер');
  await page.getByRole('button', { name: tile }).click();
}

async function openModule(page: Page, title: string) {
  const back = page.getByRole('button', { name: 'Назад до всіх модулів' });
  if (await back.isVisible()) await back.click();
  await page.getByText(title, { exact: true }).first().click();
}

/** A new calculation with a customer, a name and a 100 × 70 mm label on two lanes. */
async function fillJob(page: Page) {
  await manager(page, /Новий розрахунок/);
  await openModule(page, 'Загальна інформація');
  await page.getByLabel('Клієнт', { exact: true }).selectOption({ index: 1 });
  await page.getByLabel('Назва замовлення').fill('Перевірка доступності');
  await openModule(page, 'Параметри висічки (штамп)');
  await page.getByLabel('Друкарський рапорт').selectOption({ index: 1 });
  await page.getByLabel('Довж. по рапорту').fill('100');
  await page.getByLabel('Висота формату').fill('70');
  await page.getByLabel('Зазор рапорту').fill('3');
  await page.getByLabel('Струмків').fill('2');
}

async function directory(page: Page, tab: string) {
  await section(page, 'Довідники');
  await page.getByRole('button', { name: tab, exact: true }).click();
  await shown(page.getByRole('button', { name: 'Редагувати' }));
}

const PLACES: readonly Place[] = [
  {
    name: 'Головна',
    open: (page) => section(page, 'Головна').then(() => shown(page.getByText(/#\d/))),
  },
  {
    name: 'Головна: деталі замовлення',
    open: async (page) => {
      await section(page, 'Головна');
      await page.getByRole('button', { name: /#\d/ }).first().click();
      await shown(page.getByRole('dialog'));
    },
  },
  {
    name: 'Склад: залишки',
    open: (page) => warehouse(page, 'Складські залишки').then(() => shown(page.getByRole('button', { name: 'Історія' }))),
  },
  {
    name: 'Склад: історія матеріалу',
    open: async (page) => {
      await chooseMaterial(page);
      await page.getByRole('button', { name: 'Історія' }).first().click();
      await shown(page.getByRole('dialog'));
    },
  },
  {
    name: 'Склад: витрата',
    open: async (page) => {
      await chooseMaterial(page);
      await page.getByRole('button', { name: '- Витрата' }).first().click();
      await shown(page.getByRole('dialog'));
    },
  },
  {
    name: 'Склад: резерви матеріалу',
    open: async (page) => {
      await chooseMaterial(page);
      await page.getByRole('button', { name: 'Резерв', exact: true }).first().click();
      await shown(page.getByRole('dialog'));
    },
  },
  {
    name: 'Склад: журнал накладних',
    open: (page) =>
      warehouse(page, 'Прихідні накладні (Журнал)').then(() => shown(page.getByRole('button', { name: 'Створити приходну накладну' }))),
  },
  {
    name: 'Склад: нова прихідна накладна',
    open: async (page) => {
      await warehouse(page, 'Прихідні накладні (Журнал)');
      await page.getByRole('button', { name: 'Створити приходну накладну' }).click();
      await shown(dialogNamed(page, 'Нова прихідна накладна'));
    },
  },
  {
    name: 'Склад: управління складом',
    open: (page) => warehouse(page, 'Управління складом (WMS)').then(() => shown(page.getByRole('button', { name: 'Додати локацію' }))),
  },
  {
    name: 'Склад: нова локація',
    open: async (page) => {
      await warehouse(page, 'Управління складом (WMS)');
      await page.getByRole('button', { name: 'Додати локацію' }).click();
      await shown(dialogNamed(page, 'Додати нову локацію'));
    },
  },
  {
    name: 'Склад: місце стелажа і його рулони',
    open: (page) => chooseLocation(page),
  },
  {
    name: 'Склад: друк етикетки локації',
    open: async (page) => {
      await chooseLocation(page);
      await page.getByRole('button', { name: 'Друк QR локації' }).click();
      await shown(page.getByRole('dialog'));
    },
  },
  {
    name: 'Склад: переміщення рулону',
    open: async (page) => {
      await chooseLocation(page);
      await page.getByRole('button', { name: 'Переміщення' }).first().click();
      await shown(page.getByRole('dialog'));
    },
  },
  {
    name: 'Склад: розміщення',
    open: async (page) => {
      await warehouse(page, 'Управління складом (WMS)');
      await page.getByRole('button', { name: 'Розміщення' }).click();
      await page.waitForLoadState('networkidle');
    },
  },
  {
    name: 'Склад: зарезервовані матеріали',
    open: (page) => warehouse(page, 'Зарезервовані матеріали').then(() => page.waitForLoadState('networkidle')),
  },
  {
    name: 'Постачання',
    open: (page) => section(page, 'Постачання').then(() => shown(page.getByRole('button', { name: 'Підібрати заміну' }))),
  },
  {
    name: 'Постачання: деталі заявки',
    open: async (page) => {
      await chooseRequest(page);
    },
  },
  {
    name: 'Постачання: підібрати заміну',
    open: async (page) => {
      await chooseRequest(page);
      await page.getByRole('button', { name: 'Підібрати заміну' }).first().click();
      await shown(page.getByRole('dialog'));
    },
  },
  {
    name: 'Замовлення: реєстр',
    open: (page) => section(page, 'Замовлення').then(() => shown(page.getByRole('button', { name: 'Переглянути деталі' }))),
  },
  {
    name: 'Замовлення: деталі',
    open: async (page) => {
      await section(page, 'Замовлення');
      await page.getByRole('button', { name: 'Переглянути деталі' }).first().click();
      await shown(page.getByRole('dialog'));
    },
  },
  {
    name: 'Замовлення: питання перед видаленням',
    open: async (page) => {
      await section(page, 'Замовлення');
      await page.getByRole('button', { name: 'Видалити замовлення' }).first().click();
      await shown(page.getByRole('alertdialog'));
    },
  },
  {
    name: 'Менеджер',
    open: (page) => section(page, 'Менеджер').then(() => shown(page.getByRole('button', { name: /Новий розрахунок/ }))),
  },
  {
    name: 'Менеджер: калькулятор',
    open: (page) => manager(page, /Новий розрахунок/).then(() => shown(page.getByRole('button', { name: 'РОЗРАХУВАТИ' }))),
  },
  {
    name: 'Менеджер: модуль і результат розрахунку',
    open: async (page) => {
      await fillJob(page);
      await page.getByRole('button', { name: 'РОЗРАХУВАТИ' }).click();
      await page.waitForLoadState('networkidle');
    },
  },
  {
    name: 'Менеджер: матриця цін',
    open: async (page) => {
      await fillJob(page);
      await page.getByRole('button', { name: 'МАТРИЦЯ ЦІН' }).click();
      await shown(page.getByRole('dialog'));
    },
  },
  {
    name: 'Менеджер: холодні прорахунки',
    open: (page) => manager(page, /Холодні прорахунки/).then(() => page.waitForLoadState('networkidle')),
  },
  {
    name: 'Менеджер: повторні замовлення',
    open: (page) => manager(page, /Повторні замовлення/).then(() => page.waitForLoadState('networkidle')),
  },
  {
    name: 'Менеджер: шаблони',
    open: (page) => manager(page, /Шаблони етикеток/).then(() => page.waitForLoadState('networkidle')),
  },
  ...['Клієнти', 'Ножі / Штампи', 'Матеріали', 'Анілокси', 'Співробітники', 'Параметри верстатів'].map((tab) => ({
    name: `Довідники: ${tab}`,
    open: (page: Page) => directory(page, tab),
  })),
  {
    name: 'Довідники: новий матеріал',
    open: async (page) => {
      await directory(page, 'Матеріали');
      await page.getByRole('button', { name: 'Додати' }).click();
      await shown(page.getByRole('dialog'));
    },
  },
  {
    name: 'Довідники: редагувати ніж',
    open: async (page) => {
      await directory(page, 'Ножі / Штампи');
      await page.getByRole('button', { name: 'Редагувати' }).first().click();
      await shown(page.getByRole('dialog'));
    },
  },
  {
    name: 'Заглушка розділу',
    open: (page) => section(page, 'Технолог').then(() => shown(page.getByRole('heading', { name: /у розробці/ }))),
  },
];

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
      await place.open(page);
      findings.push(...(await axeFindings(page, `${place.name} [${theme}]`)));
    }
  }

  const report = findings.map((f) => `${f.place}: ${f.rule} (${f.targets.length})\n    ${f.targets.join('\n    ')}`).join('\n');
  expect(findings, report).toEqual([]);
});
