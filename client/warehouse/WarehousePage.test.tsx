import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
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
    expect(screen.queryByRole('alert')).toBeNull();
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

    expect(await screen.findByRole('alert')).toHaveTextContent('Помилка: Недостатньо залишку');
    expect(dialog).toBeInTheDocument();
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
    expect(await screen.findByRole('status')).toHaveTextContent('Витрату успішно зареєстровано!');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(backEnd.requests.filter((request) => request.key === 'GET /api/Materials').length).toBe(loadsBefore + 1);
  });

  it('stops loading at the first request that gets no answer, says why and keeps the lists read before it', async () => {
    const backEnd = fakeBackEnd({ 'GET /api/Stock/suppliers': new TypeError('Failed to fetch') });
    render(
      <MessageBoxProvider>
        <WarehousePage />
      </MessageBoxProvider>,
    );
    expect(await screen.findByRole('alert')).toHaveTextContent("Помилка з'єднання: Failed to fetch");
    expect(backEnd.requests.map((request) => request.key)).not.toContain('GET /api/Employees');
    expect(await screen.findByRole('button', { name: 'ПАПІР' })).toBeInTheDocument();
  });
});
