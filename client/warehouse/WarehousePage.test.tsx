import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { findBanner, noErrorBanner } from '../ui/bannerQueries';
import { MessageBoxProvider } from '../ui/MessageBox';
import WarehousePage from './WarehousePage';

// The section against a stand-in back-end: each path answers from a table,
// and every request is recorded with its body.

type Answer = { status: number; body?: unknown } | Error;

const MATERIALS = [
  {
    id: 1,
    name: 'Папір крейдований',
    category: 'Папір',
    subCategory: 'Крейдований',
    unit: 'м.кв',
    pricePerUnit: 10,
    minQuantity: 0,
    quantity: 40,
    averagePrice: 0,
    supplierId: 7,
  },
  {
    id: 2,
    name: 'Плівка PP біла',
    category: 'Плівка',
    subCategory: 'PP',
    unit: 'кг',
    pricePerUnit: 0,
    minQuantity: 0,
    quantity: 0,
    width: 0.33,
    thickness: 0.08,
  },
];

function fakeBackEnd(overrides: Record<string, Answer> = {}) {
  const answers: Record<string, Answer> = {
    'GET /api/Stock/history': { status: 500, body: 'ще не працює' },
    'GET /api/Materials': { status: 200, body: MATERIALS },
    'GET /api/Stock/suppliers': { status: 200, body: { value: [{ Id: 7, Name: 'Папір-Трейд' }] } },
    'GET /api/Employees': { status: 200, body: [{ id: 3, name: 'Олена Коваль', hourlyRate: 0 }] },
    'GET /api/CalculatedOrders/reserved-materials': {
      status: 200,
      body: [
        {
          Id: 9,
          OrderNumber: 'ЗМ-9',
          OrderStatus: 'Новий',
          MaterialsJson: '[{"materialName":"Папір крейдований","calculatedQuantity":50}]',
        },
      ],
    },
    ...overrides,
  };
  const requests: { key: string; body: unknown }[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const key = `${init.method ?? 'GET'} ${new URL(url).pathname}`;
      requests.push({ key, body: init.body ? JSON.parse(init.body as string) : undefined });
      const answer = answers[key] ?? { status: 404, body: 'немає' };
      if (answer instanceof Error) throw answer;
      return new Response(typeof answer.body === 'string' ? answer.body : JSON.stringify(answer.body ?? null), { status: answer.status });
    }),
  );
  return { requests, answers };
}

async function openSection() {
  render(
    <MessageBoxProvider>
      <WarehousePage />
    </MessageBoxProvider>,
  );
  await screen.findByRole('button', { name: 'ПАПІР' });
  return userEvent.setup();
}

describe('the warehouse section', () => {
  beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => {}));
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it('shows reserved and free figures, searches across groups and keeps the figures whole', async () => {
    fakeBackEnd();
    const user = await openSection();
    // A refused history list is not reported.
    expect(noErrorBanner()).toBe(true);
    expect(screen.getByText('1 матеріалів')).toBeInTheDocument();
    expect(screen.queryByText('Папір крейдований')).toBeNull();

    await user.type(screen.getByRole('searchbox'), 'трейд');
    const row = screen.getByText('Папір крейдований').closest('tr')!;
    expect(within(row).getByText('50,000')).toHaveClass('text-amber-500');
    expect(within(row).getByText('-10,000')).toBeInTheDocument();
    expect(within(row).getByText('Папір-Трейд')).toBeInTheDocument();
    expect(screen.queryByText('Плівка PP біла')).toBeNull();
    expect(screen.getByText('1 матеріалів')).toBeInTheDocument();

    await user.clear(screen.getByRole('searchbox'));
    expect(screen.queryByText('Папір крейдований')).toBeNull();
    expect(screen.getByRole('button', { name: 'ПАПІР' })).toHaveAttribute('aria-expanded', 'false');
  });

  it('sends a write-off, keeps the dialog on a refusal and reloads after success', async () => {
    const backEnd = fakeBackEnd({ 'POST /api/Stock/operation': { status: 409, body: 'Недостатньо залишку' } });
    const user = await openSection();
    await user.click(screen.getByRole('button', { name: 'ПАПІР' }));
    await user.click(screen.getByRole('button', { name: 'Крейдований' }));
    await user.click(screen.getByText('Папір крейдований'));
    await user.click(screen.getByRole('button', { name: '- Витрата' }));

    const dialog = screen.getByRole('dialog', { name: 'Реєстрація витрати матеріалу' });
    const quantity = within(dialog).getByLabelText('Кількість для списання');
    await user.clear(quantity);
    await user.type(quantity, '2.5');
    await user.type(within(dialog).getByLabelText('Коментар / Причина'), 'ЗМ-9');
    await user.click(within(dialog).getByRole('button', { name: 'Провести витрату' }));

    // The refusal shows inside the dialog, over the form as typed.
    expect(await within(dialog).findByRole('alert')).toHaveTextContent('Помилка: Недостатньо залишку');
    expect(quantity).toHaveValue('2.5');
    const post = backEnd.requests.find((request) => request.key === 'POST /api/Stock/operation')!;
    expect(post.body).toEqual({
      MaterialId: 1,
      SupplierId: null,
      OperationType: 'OUT',
      Quantity: 2.5,
      Price: 0,
      Width: 0,
      Comment: 'ЗМ-9',
      Manager: 'Олена Коваль',
      InvoiceNumber: null,
      InvoiceDate: expect.stringMatching(/^\d{4}-\d{2}-\d{2}T00:00:00\.000Z$/),
    });

    backEnd.answers['POST /api/Stock/operation'] = { status: 200 };
    const loadsBefore = backEnd.requests.filter((request) => request.key === 'GET /api/Materials').length;
    await user.click(within(dialog).getByRole('button', { name: 'Провести витрату' }));
    expect(await findBanner('status', 'Витрату успішно зареєстровано!')).toBeInTheDocument();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(backEnd.requests.filter((request) => request.key === 'GET /api/Materials').length).toBe(loadsBefore + 1);
  });

  it('stops loading at the first request that gets no answer, says why, keeps the lists read before it and tells the unread ones', async () => {
    const backEnd = fakeBackEnd({ 'GET /api/Stock/suppliers': new TypeError('Failed to fetch') });
    render(
      <MessageBoxProvider>
        <WarehousePage />
      </MessageBoxProvider>,
    );
    expect(await findBanner('alert', "Помилка з'єднання: Failed to fetch")).toBeInTheDocument();
    expect(backEnd.requests.map((request) => request.key)).not.toContain('GET /api/Employees');
    expect(await screen.findByRole('button', { name: 'ПАПІР' })).toBeInTheDocument();

    // A list no load has read says why instead of reading as empty: the history, asked for as the journal
    // opens, was refused; the reservations were never asked for.
    expect(backEnd.requests.map((request) => request.key)).not.toContain('GET /api/Stock/history');
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: 'Прихідні накладні (Журнал)' }));
    expect(await screen.findByText('Не вдалося завантажити дані: Помилка API: статус 500')).toBeInTheDocument();
    expect(screen.queryByText('Накладних не знайдено')).toBeNull();
    expect(screen.queryByText('0 накладних')).toBeNull();
    await user.click(screen.getByRole('button', { name: 'Зарезервовані матеріали' }));
    expect(screen.getByText('Не вдалося завантажити дані: Failed to fetch')).toBeInTheDocument();
    expect(screen.getByText('Всього: —')).toBeInTheDocument();
  });
});

describe('the racks and rolls', () => {
  beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => {}));
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  const roll = (Id: number, RackId: number | null, fields: Record<string, unknown> = {}) => ({
    Id,
    Barcode: `R/${Id}`,
    MaterialId: 2,
    MaterialName: `Плівка PP ${Id}`,
    MaterialUnit: '',
    MaterialWidth: 0,
    MaterialThickness: 0,
    InitialQuantity: 100,
    CurrentQuantity: 100,
    Status: 'На складі',
    RackId,
    RackName: RackId === null ? null : `loc ${RackId}`,
    DateAdded: '2026-03-01T00:00:00Z',
    ...fields,
  });

  const wms = () =>
    fakeBackEnd({
      'GET /api/Wms/racks': {
        status: 200,
        body: [
          { Id: 1, Name: 'D-1-1', Barcode: 'RACK-00000001' },
          { id: 2, name: 'D-2-1', barcode: 'RACK-00000002' },
          { Id: 3, Name: 'C-1-1', Barcode: 'RACK-00000003' },
        ],
      },
      'GET /api/Wms/rolls': {
        status: 200,
        body: [roll(10, 1), roll(11, 1, { Status: 'У виробництві' }), roll(12, 3), roll(13, null)],
      },
    });

  async function openManagement() {
    const user = await openSection();
    await user.click(screen.getByRole('button', { name: 'Управління складом (WMS)' }));
    return user;
  }

  it('opens on the first rack, places the rolls in stock on their cards and lists a location’s rolls', async () => {
    wms();
    const user = await openManagement();
    expect(screen.getByRole('button', { name: 'Стелаж C' })).toHaveAttribute('aria-pressed', 'true');
    await user.click(screen.getByRole('button', { name: 'Стелаж D' }));
    expect(screen.getByRole('heading', { name: 'Візуальна карта полиць (D)' })).toBeInTheDocument();
    const shelves = screen.getAllByRole('region', { name: /^Полиця/ });
    expect(shelves.map((shelf) => shelf.getAttribute('aria-label'))).toEqual(['Полиця 2', 'Полиця 1']);
    expect(within(shelves[0]!).getByText('Полиця порожня')).toBeInTheDocument();
    // The card counts the roll in stock; the one in production is only in the table.
    const card = within(shelves[1]!);
    expect(card.getByText('Рулонів: 1')).toBeInTheDocument();
    // Kilograms come from the material (unit кг, width 0.33, 0.08 kg/m²): 100 kg make 3788 metres.
    expect(card.getByText('Вага: 100.0 кг')).toBeInTheDocument();
    expect(card.getByText('Довжина: 3788 м.п.')).toBeInTheDocument();
    expect(card.queryByText('Плівка PP 11')).toBeNull();

    expect(screen.getByRole('heading', { name: 'Рулони на складі (D)' })).toBeInTheDocument();
    expect(screen.queryByText('Плівка PP 13')).toBeNull();
    await user.click(card.getByRole('button', { name: /Місце 1/ }));
    expect(screen.getByRole('heading', { name: 'Вміст локації D-1-1' })).toBeInTheDocument();
    const table = screen.getByRole('table');
    expect(within(table).getByText('Плівка PP 11')).toBeInTheDocument();
    expect(within(table).getByText('У виробництві')).toBeInTheDocument();
    expect(within(table).getAllByText('100,00')).toHaveLength(4);

    // A second click lets the location go; another rack clears it too.
    await user.click(card.getByRole('button', { name: /Місце 1/ }));
    expect(screen.getByRole('heading', { name: 'Рулони на складі (D)' })).toBeInTheDocument();
    await user.click(card.getByRole('button', { name: /Місце 1/ }));
    await user.click(screen.getByRole('button', { name: 'Стелаж C' }));
    expect(screen.getByRole('button', { name: 'Друк QR локації' })).toBeDisabled();
  });

  it('shows a rack seen before as its shelves are now, and only the rack in view', async () => {
    const backEnd = wms();
    const user = await openManagement();
    const shelves = () => screen.getAllByRole('region', { name: /^Полиця/ });
    await user.click(screen.getByRole('button', { name: 'Стелаж D' }));
    await user.click(screen.getByRole('button', { name: 'Стелаж C' }));
    expect(shelves().map((shelf) => shelf.getAttribute('aria-label'))).toEqual(['Полиця 1']);
    expect(within(shelves()[0]!).getByText('Плівка PP 12')).toBeInTheDocument();

    // Back on D after a reload: its card shows the roll as read now, and C is out of reach.
    backEnd.answers['GET /api/Wms/rolls'] = { status: 200, body: [roll(10, 1, { CurrentQuantity: 50 }), roll(12, 3)] };
    await user.click(screen.getAllByRole('button', { name: 'Оновити' })[0]!);
    await user.click(screen.getByRole('button', { name: 'Стелаж D' }));
    expect(shelves().map((shelf) => shelf.getAttribute('aria-label'))).toEqual(['Полиця 2', 'Полиця 1']);
    expect(await within(shelves()[1]!).findByText('Вага: 50.0 кг')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: /Плівка PP 12/ })).toBeNull();
    await user.click(screen.getByRole('button', { name: /Плівка PP 10/ }));
    expect(screen.getByRole('button', { name: 'Друк QR рулону' })).toBeEnabled();
  });

  it('creates a location unless its name is taken', async () => {
    const backEnd = wms();
    backEnd.answers['POST /api/Wms/racks'] = { status: 400, body: 'Назва зайнята' };
    const user = await openManagement();
    await user.click(screen.getByRole('button', { name: 'Додати локацію' }));
    const dialog = screen.getByRole('dialog', { name: 'Додати нову локацію' });
    const name = within(dialog).getByLabelText('Назва локації (напр. D-2-1)');
    await user.type(name, '  d-2-1 ');
    await user.click(within(dialog).getByRole('button', { name: 'Створити' }));
    expect(await findBanner('alert', 'Локація з такою назвою вже існує!')).toBeInTheDocument();
    expect(backEnd.requests.some((request) => request.key === 'POST /api/Wms/racks')).toBe(false);

    await user.clear(name);
    await user.type(name, 'E-1-1');
    await user.type(within(dialog).getByLabelText("Опис (необов'язково)"), 'нижня');
    await user.click(within(dialog).getByRole('button', { name: 'Створити' }));
    expect(await screen.findByText('Помилка створення: Назва зайнята')).toBeInTheDocument();
    expect(backEnd.requests.find((request) => request.key === 'POST /api/Wms/racks')!.body).toEqual({
      Name: 'E-1-1',
      Barcode: expect.stringMatching(/^RACK-[0-9A-F]{8}$/),
      Description: 'нижня',
    });

    backEnd.answers['POST /api/Wms/racks'] = { status: 201 };
    await user.click(within(dialog).getByRole('button', { name: 'Створити' }));
    expect(await screen.findByText('Стелаж/локацію успішно створено!')).toBeInTheDocument();
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('removes the chosen roll by its barcode after asking, and keeps the choices over the reload', async () => {
    const backEnd = wms();
    backEnd.answers['DELETE /api/Wms/rolls/R%2F12'] = { status: 500, body: 'зайнятий' };
    const user = await openManagement();
    await user.click(screen.getByRole('button', { name: /Місце 1/ }));
    await user.click(screen.getByRole('button', { name: /Плівка PP 12/ }));
    await user.click(screen.getByRole('button', { name: 'Видалити рулон' }));
    const question = screen.getByRole('alertdialog');
    expect(question).toHaveTextContent('Ви впевнені, що хочете видалити рулон R/12?');
    await user.click(within(question).getByRole('button', { name: 'Так' }));
    expect(await screen.findByText('Помилка видалення: зайнятий')).toBeInTheDocument();

    backEnd.answers['DELETE /api/Wms/rolls/R%2F12'] = { status: 204 };
    await user.click(screen.getByRole('button', { name: 'Видалити рулон' }));
    await user.click(within(screen.getByRole('alertdialog')).getByRole('button', { name: 'Так' }));
    expect(await screen.findByText('Рулон успішно видалено!')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Видалити рулон' })).toBeDisabled();
    // The location stays chosen through the reload and a visit to the balances.
    await user.click(screen.getByRole('button', { name: 'Складські залишки' }));
    await user.click(screen.getByRole('button', { name: 'Управління складом (WMS)' }));
    expect(screen.getByRole('heading', { name: 'Вміст локації C-1-1' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Друк вмісту локації' })).toBeEnabled();
  });
});
