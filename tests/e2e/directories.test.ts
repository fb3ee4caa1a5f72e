import type { Page } from '@playwright/test';
import { expect, shownAlert, signIn, test, type KorvantServer } from './harness';

// The directories section against the reference back-end. Every test makes
// its own records (names carry a random tag) rather than relying on demo rows.

const tag = () => Math.random().toString(36).slice(2, 8);

async function openDirectories(page: Page, korvant: KorvantServer) {
  await signIn(page, korvant.user);
  await page.getByRole('button', { name: 'Довідники', exact: true }).click();
  await expect(subTab(page, 'Клієнти')).toHaveAttribute('aria-pressed', 'true');
  await expect(page.getByText('Отримання записів...')).toBeHidden();
}

const subTab = (page: Page, name: string) => page.getByRole('button', { name, exact: true });
const searchBox = (page: Page) => page.getByRole('searchbox', { name: 'Швидкий пошук' });
const row = (page: Page, text: string) => page.getByRole('row').filter({ hasText: text });
const dialog = (page: Page) => page.getByRole('dialog');

async function showTab(page: Page, name: string, search: string) {
  await subTab(page, name).click();
  await expect(subTab(page, name)).toHaveAttribute('aria-pressed', 'true');
  await searchBox(page).fill(search);
  await expect(page.getByText('Отримання записів...')).toBeHidden();
}

async function confirmDelete(page: Page, rowText: string) {
  await row(page, rowText).getByRole('button', { name: 'Видалити' }).click();
  await page.getByRole('alertdialog', { name: 'Ви впевнені, що хочете видалити цей запис?' }).getByRole('button', { name: 'Так' }).click();
}

/** Creates a record through the API with the page's session. */
async function create(page: Page, korvant: KorvantServer, resource: string, record: object): Promise<{ id: number }> {
  const answer = await page.request.post(`${korvant.origin}/api/${resource}`, { data: record });
  expect(answer.ok(), await answer.text()).toBe(true);
  return answer.json();
}

const dieRecord = (name: string, extra: object = {}) => ({
  name,
  z: 88,
  lengthRepeat: 46,
  heightFormat: 80,
  labelsAround: 5,
  labelsAcross: 1,
  gapRepeat: 9.88,
  gapFormat: 3,
  webWidth: 95,
  orderName: '',
  imageBase64: '',
  ...extra,
});

interface CrudCase {
  readonly tab: string;
  readonly noun: string | null;
  fill(page: Page, name: string): Promise<void>;
  edit(page: Page): Promise<void>;
  /** What the row shows after the edit. */
  readonly edited: string;
}

const CASES: CrudCase[] = [
  {
    tab: 'Клієнти',
    noun: 'Клієнт',
    fill: async (page, name) => {
      await page.getByLabel('Назва компанії').fill(name);
      await page.getByLabel('Код клієнта (ID)').fill('00125');
      await page.getByLabel('Відповідальний менеджер').selectOption({ index: 1 });
    },
    edit: (page) => page.getByLabel('Контактна особа').fill('Оксана Мельник'),
    edited: 'Оксана Мельник',
  },
  {
    tab: 'Ножі / Штампи',
    noun: null,
    fill: async (page, name) => {
      await page.getByLabel('Найменування (напр. 00241 z88 279x77):').fill(name);
      await page.getByLabel('Z (Зуби):').fill('96');
      await page.getByLabel('Довжина по рапорту:').fill('70');
      await page.getByLabel('Висота по формату:').fill('50');
      await page.getByLabel('Ширина мат.:').fill('65');
    },
    edit: (page) => page.getByLabel('Примітка / Замовлення (Опціонально):').fill('Замовлення 4471'),
    edited: 'Замовлення 4471',
  },
  {
    tab: 'Матеріали',
    noun: 'Матеріал',
    fill: async (page, name) => {
      await page.getByLabel('Назва матеріалу').fill(name);
      await page.getByLabel('Категорія', { exact: true }).selectOption('+ Створити нову категорію...');
      await page.getByPlaceholder('Введіть нову категорію').fill('Картон E2E');
      await page.getByLabel('Ціна за од. (грн)').fill('21,5');
      await page.getByLabel('Маса (кг/м²)').fill('0.085');
      await page.getByLabel('Мінімальний залишок (критичний поріг)').fill('100');
    },
    edit: (page) => page.getByLabel('Ціна за од. (грн)').fill('23.75'),
    edited: '23,75 грн',
  },
  {
    tab: 'Анілокси',
    noun: 'Анілокс',
    fill: async (page, name) => {
      await page.getByLabel('Лініатура (l/cm)').fill('360');
      await page.getByLabel("Краскоперенос / Об'єм (cm³/m²)").fill('4.5');
      await page.getByLabel('Коментар (номер комірки або бренд)').fill(name);
    },
    edit: (page) => page.getByLabel('Наявна кількість анілоксів цього типу').fill('3'),
    edited: '3 шт.',
  },
  {
    tab: 'Співробітники',
    noun: 'Працівник',
    fill: async (page, name) => {
      await page.getByLabel('ПІБ Працівника').fill(name);
      await page.getByLabel('Погодинна ставка (грн/год)').fill('180');
    },
    edit: async (page) => {
      await page.getByLabel('Посада').selectOption('Технолог');
    },
    edited: 'Технолог',
  },
  {
    tab: 'Параметри верстатів',
    noun: 'Верстат',
    fill: (page, name) => page.getByLabel('Назва обладнання (верстат)').fill(name),
    edit: (page) => page.getByLabel('Курс EUR (₴)').fill('44.5'),
    edited: '44,50 ₴',
  },
];

test.describe('directories', () => {
  for (const item of CASES) {
    test(`creates, edits and deletes a record on "${item.tab}"`, async ({ page, korvant }) => {
      const name = `E2E ${item.tab} ${tag()}`;
      await openDirectories(page, korvant);
      await showTab(page, item.tab, name.toLowerCase());
      await page.getByRole('button', { name: 'Додати', exact: true }).click();
      const title = item.noun ? `Додати новий запис — ${item.noun}` : 'Додавання робочого штанця';
      await expect(dialog(page)).toHaveAccessibleName(title);
      await item.fill(page, name);
      await dialog(page).getByRole('button', { name: item.noun ? 'Зберегти запис' : 'Зберегти новий' }).click();
      await expect(page.getByRole('status').filter({ hasText: 'Запис створено' })).toBeVisible();
      await expect(dialog(page)).toBeHidden();
      await expect(row(page, name)).toHaveCount(1);

      await row(page, name).getByRole('button', { name: 'Редагувати' }).click();
      await expect(dialog(page)).toHaveAccessibleName(item.noun ? `Редагувати запис — ${item.noun}` : 'Редагування робочого штанця');
      await item.edit(page);
      await dialog(page).getByRole('button', { name: item.noun ? 'Зберегти запис' : 'Зберегти зміни' }).click();
      await expect(page.getByRole('status').filter({ hasText: 'Запис оновлено' })).toBeVisible();
      await expect(row(page, name)).toContainText(item.edited);

      await confirmDelete(page, name);
      await expect(page.getByRole('status').filter({ hasText: 'Запис успішно видалено' })).toBeVisible();
      await expect(row(page, name)).toHaveCount(0);
    });
  }

  test('a refused save keeps the dialog and the input; a refused delete shows the answer and keeps the row', async ({ page, korvant }) => {
    const name = `E2E Плівка ${tag()}`;
    await openDirectories(page, korvant);
    await create(page, korvant, 'Materials', { name, category: 'BOPP', subCategory: 'Прозорий', unit: 'кг', pricePerUnit: 120, minQuantity: 50, thickness: 0.018 });
    await showTab(page, 'Матеріали', name);
    await expect(row(page, name)).toContainText('0,018 кг/м²');

    await page.route(/\/api\/Materials\/\d+$/, (route) =>
      route.request().method() === 'PUT' ? route.fulfill({ status: 400, contentType: 'text/plain; charset=utf-8', body: 'Ціна не може бути відʼємною' }) : route.fallback(),
    );
    await row(page, name).getByRole('button', { name: 'Редагувати' }).click();
    await page.getByLabel('Ціна за од. (грн)').fill('-5');
    await dialog(page).getByRole('button', { name: 'Зберегти запис' }).click();
    await expect(dialog(page).getByRole('alert')).toHaveText('Помилка: Ціна не може бути відʼємною');
    await expect(page.getByLabel('Ціна за од. (грн)')).toHaveValue('-5');
    await dialog(page).getByRole('button', { name: 'Скасувати' }).last().click();
    await expect(dialog(page)).toBeHidden();

    await page.route(/\/api\/Materials\/\d+$/, (route) =>
      route.request().method() === 'DELETE' ? route.fulfill({ status: 409, body: 'Матеріал є на складі' }) : route.fallback(),
    );
    await confirmDelete(page, name);
    await expect(shownAlert(page)).toHaveText('Помилка видалення: Матеріал є на складі');
    await expect(row(page, name)).toHaveCount(1);
  });

  test('a failed list after switching shows the failure and none of the rows before; the search survives switching', async ({ page, korvant }) => {
    const name = `E2E Пошук ${tag()}`;
    await openDirectories(page, korvant);
    await create(page, korvant, 'Employees', { name, position: 'Комірник', phone: '', email: '', hourlyRate: 150 });
    await create(page, korvant, 'Clients', { name, clientCode: 90001, managerId: null });
    await subTab(page, 'Співробітники').click();
    await subTab(page, 'Клієнти').click();
    await expect(row(page, name)).toHaveCount(1);
    await page.route('**/api/Materials', (route) => route.fulfill({ status: 500, body: 'boom' }));
    await subTab(page, 'Матеріали').click();
    await expect(shownAlert(page)).toContainText('Не вдалося завантажити дані: Помилка API: статус 500');
    await expect(page.getByText('Нічого не знайдено')).toHaveCount(0);
    await expect(page.getByRole('row')).toHaveCount(0);

    await searchBox(page).fill(name.toUpperCase());
    await subTab(page, 'Співробітники').click();
    await expect(searchBox(page)).toHaveValue(name.toUpperCase());
    await expect(shownAlert(page)).toBeHidden();
    await expect(page.getByRole('row')).toHaveCount(2); // the header and the one employee
    await expect(row(page, name)).toContainText('150,00 грн/год');
  });

  test('copies a die description', async ({ page, korvant, context }) => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: korvant.origin });
    const name = `E2E Опис ${tag()}`;
    await openDirectories(page, korvant);
    await create(page, korvant, 'WorkingDies', dieRecord(name, { gapRepeat: 0, webWidth: 330, orderName: 'ТОВ Лан' }));
    await showTab(page, 'Ножі / Штампи', name);
    await row(page, name).getByRole('button', { name: 'Отримати опис штанця' }).click();
    const box = dialog(page).getByLabel('Повний опис штанця (текст):');
    await expect(box).toHaveValue(new RegExp(`^Ніж/Штанець: ${name}\n-{50}\n`));
    await expect(box).toHaveValue(/• Зазор по рапорту: — мм\n/);
    await expect(box).toHaveValue(/• Формат матеріалу З МЕТАЛІЗАЦІЄЮ: 335 мм\n• Примітка \/ Замовлення: ТОВ Лан$/);
    const expected = await box.inputValue();
    await dialog(page).getByRole('button', { name: 'Копіювати опис' }).click();
    await expect(page.getByRole('status').filter({ hasText: 'Опис штанця скопійовано в буфер обміну!' })).toBeVisible();
    await expect(dialog(page)).toBeHidden();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(expected);
  });

  test('uploads a drawing, previews it on hover and opens it; other file types only download', async ({ page, korvant }) => {
    const name = `E2E Креслення ${tag()}`;
    await openDirectories(page, korvant);
    await create(page, korvant, 'WorkingDies', dieRecord(name));
    const html = await create(page, korvant, 'WorkingDies', dieRecord(`${name} html`, { imageBase64: 'data:text/html;base64,' + Buffer.from('<script>alert(1)</script>').toString('base64') }));
    await showTab(page, 'Ножі / Штампи', name);
    await expect(row(page, name).filter({ hasNotText: 'html' })).toContainText('Немає');

    // Upload a PNG through the form.
    const png = Buffer.from(
      'iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAIAAACQkWg2AAAAHElEQVR4nGNgYPj/n4GBgYGBgYGBgYGBgYEBAJ/7A/0dGX3NAAAAAElFTkSuQmCC',
      'base64',
    );
    await row(page, name).filter({ hasNotText: 'html' }).getByRole('button', { name: 'Редагувати' }).click();
    await expect(dialog(page).getByText('Зображення відсутнє')).toBeVisible();
    await dialog(page).getByLabel('Файл креслення').setInputFiles({ name: 'die.png', mimeType: 'image/png', buffer: png });
    await expect(dialog(page).getByRole('img', { name: `Креслення ${name}` })).toBeVisible();
    await dialog(page).getByRole('button', { name: 'Зберегти зміни' }).click();
    await expect(page.getByRole('status').filter({ hasText: 'Запис оновлено' })).toBeVisible();

    const badge = row(page, name).filter({ hasNotText: 'html' }).getByRole('button', { name: 'Є' });
    await expect(badge).toHaveAttribute('title', 'Клацніть, щоб відкрити креслення');
    await badge.hover();
    const preview = page.getByRole('tooltip', { name: 'Попередній перегляд креслення' });
    await expect(preview.getByRole('img')).toHaveAttribute('src', /^data:image\/png;base64,/);

    const popupOpened = page.waitForEvent('popup');
    await badge.click();
    const popup = await popupOpened;
    expect(popup.url()).toMatch(/^blob:/);
    const type = await popup.evaluate(() => document.contentType);
    expect(type).toBe('image/png');
    await popup.close();

    // Editing reads the die whole: the form shows the stored drawing, not the list's marker.
    await row(page, name).filter({ hasNotText: 'html' }).getByRole('button', { name: 'Редагувати' }).click();
    await expect(dialog(page).getByRole('img', { name: `Креслення ${name}` })).toHaveAttribute('src', /^data:image\/png;base64,iVBOR/);
    // Pressed on the dialog itself: the page may not have the keyboard right after the popup closed.
    await dialog(page).press('Escape');
    await expect(dialog(page)).toBeHidden();

    // A stored HTML "drawing" is never opened as a page.
    let popups = 0;
    page.on('popup', () => popups++);
    const downloadStarted = page.waitForEvent('download');
    await row(page, `${name} html`).getByRole('button', { name: 'Є' }).click();
    const download = await downloadStarted;
    expect(download.suggestedFilename()).toMatch(/\.png$/);
    expect(popups).toBe(0);
    expect(html.id).toBeGreaterThan(0);
  });

  test('the die calculator saves into both kinds of dies', async ({ page, korvant }) => {
    const note = `E2E-${tag()}`;
    await openDirectories(page, korvant);
    await showTab(page, 'Ножі / Штампи', note.toLowerCase());
    await page.getByRole('button', { name: 'Розрахувати ніж' }).click();
    const calc = page.getByRole('dialog', { name: 'Розрахунок нового штанця' });
    await expect(calc.getByRole('button', { name: 'Зберегти в Робочі штанці' })).toBeDisabled();
    await expect(calc.getByText('Варіанти не знайдено')).toBeVisible();

    for (const [kind, kindButton] of [
      ['Розрахункові штанці', 'Розрахункові штанці'],
      ['Робочі штанці', 'Робочі штанці (В наявності)'],
    ] as const) {
      await calc.getByLabel('Довжина етикетки (рапорт, мм):').fill('46');
      await calc.getByLabel('Висота етикетки (формат, мм):').fill('80');
      await calc.getByLabel('Примітка / Замовлення:').fill(note);
      await expect(calc.getByLabel('Формат матеріалу БЕЗ металізації (мм):')).toHaveValue('95');
      await expect(calc.getByLabel('Формат матеріалу С МЕТАЛІЗАЦІЄЮ (мм):')).toHaveValue('100');
      const z88 = calc.getByRole('button', { name: /Z 88 \(279,4 мм\)/ });
      await expect(z88).toContainText('Кількість по колу: 5 шт.');
      await expect(z88).toContainText('Зазор: 9,88 мм');
      await z88.click();
      await expect(calc.getByLabel('Найменування ножа (редагується):')).toHaveValue(`z88 46x80 ${note}`);
      await calc.getByRole('button', { name: `Зберегти в ${kind}` }).click();
      await expect(page.getByRole('status').filter({ hasText: `Штанець успішно збережено в ${kind}` })).toBeVisible();
      await expect(calc).toBeHidden();

      await page.getByRole('button', { name: kindButton, exact: true }).click();
      await expect(row(page, `z88 46x80 ${note}`)).toContainText('9.88');
      await page.getByRole('button', { name: 'Розрахувати ніж' }).click();
      await expect(calc.getByLabel('Довжина етикетки (рапорт, мм):')).toHaveValue('');
      await expect(calc.getByLabel('Кількість струмків:')).toHaveValue('1');
    }
  });
});
