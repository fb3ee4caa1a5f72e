import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { findBanner } from '../ui/bannerQueries';
import { MessageBoxProvider } from '../ui/MessageBox';
import ProcurementScreen from './ProcurementScreen';

// The screen against a stand-in back-end: each "METHOD path" answers from a
// table, and every request is recorded with its query and body.

type Answer = { status: number; body?: unknown };

const REQUESTS = [
  {
    Id: 11,
    CreatedAt: '2025-03-05T14:07:00',
    OrderNumber: 'ЗМ-101',
    ClientName: 'ТОВ «Медок»',
    MaterialName: 'Папір крейдований 250',
    RequiredQuantity: 1000,
    Unit: 'м.п.',
    Status: 'Нова',
  },
  // A back-end that answers in camelCase and sends no status.
  { id: 12, materialName: 'Плівка PP біла 330', requiredQuantity: 1234.5, unit: 'м.п.', notes: 'Терміново до п’ятниці' },
  { Id: 13, MaterialName: 'Фольга золота', RequiredQuantity: 5, Unit: 'кг', Status: 'Отримано' },
];

const OFFER = {
  OriginalWidth: 250,
  OriginalMeters: 1000,
  OriginalCost: 1000,
  Candidates: [
    { MaterialId: 7, MaterialName: 'Плівка PP біла 500', Width: 500, AvailableMeters: 800, EstimatedCost: 2000 },
    { MaterialId: 5, MaterialName: 'Плівка PP біла 330', Width: 330, AvailableMeters: 300, EstimatedCost: 1320 },
    { MaterialId: 6, MaterialName: 'Плівка PP біла 350', Width: 350, AvailableMeters: 500, EstimatedCost: 1400 },
  ],
};

function fakeBackEnd(overrides: Record<string, Answer> = {}) {
  const answers: Record<string, Answer> = {
    'GET /api/Procurement': { status: 200, body: REQUESTS },
    'GET /api/Procurement/substitutes/12': { status: 200, body: OFFER },
    ...overrides,
  };
  const sent: { key: string; query: string; body: unknown }[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const { pathname, search } = new URL(url);
      const key = `${init.method ?? 'GET'} ${decodeURIComponent(pathname)}`;
      sent.push({ key, query: decodeURIComponent(search), body: init.body ? JSON.parse(init.body as string) : undefined });
      const answer = answers[key] ?? { status: 404, body: 'немає' };
      return new Response(typeof answer.body === 'string' ? answer.body : JSON.stringify(answer.body ?? null), { status: answer.status });
    }),
  );
  return { sent, answers };
}

async function openScreen() {
  render(
    <MessageBoxProvider>
      <ProcurementScreen />
    </MessageBoxProvider>,
  );
  await screen.findByText('Папір крейдований 250');
  return userEvent.setup();
}

const panel = () => screen.getByRole('region', { name: 'Деталі заявки' });

afterEach(() => vi.unstubAllGlobals());

describe('procurement screen', () => {
  it('shows a camelCase request without status as new, in the table, the panel and the dialog', async () => {
    fakeBackEnd();
    const user = await openScreen();
    const row = screen.getByText('Плівка PP біла 330').closest('tr')!;
    expect(within(row).getByText('Нова')).toBeInTheDocument();
    expect(within(row).getByText('1 234,5 м.п.')).toBeInTheDocument();
    expect(screen.getByText('05.03.2025, 14:07')).toBeInTheDocument();

    await user.click(row);
    expect(within(panel()).getByText('Деталі заявки #12')).toBeInTheDocument();
    expect(within(panel()).getByText('Терміново до п’ятниці')).toBeInTheDocument();

    // The search hides the row, not the panel; "нова" doesn't find a request without a status.
    await user.type(screen.getByRole('searchbox'), 'нова');
    expect(screen.getByText(/Всього:/)).toHaveTextContent('Всього: 1');
    expect(screen.queryByRole('cell', { name: 'Плівка PP біла 330' })).not.toBeInTheDocument();
    expect(panel()).toBeInTheDocument();

    await user.click(screen.getByRole('button', { name: 'Підібрати заміну' }));
    const dialog = await screen.findByRole('dialog', { name: 'Підбір сумісних замін (Ширші рулони)' });
    expect(await within(dialog).findByText('Плівка PP біла 330', { selector: 'dd *' })).toBeInTheDocument();
  });

  it('changes a status, and allows no substitute for a received request', async () => {
    const { sent } = fakeBackEnd({ 'PUT /api/Procurement/13/status': { status: 200 } });
    const user = await openScreen();
    await user.click(screen.getByText('Фольга золота'));
    expect(screen.getByRole('button', { name: 'Підібрати заміну' })).toBeDisabled();

    await user.click(within(panel()).getByRole('button', { name: 'Позначити як "В роботі"' }));
    expect(await findBanner('status', 'Статус успішно змінено на "В роботі"')).toBeInTheDocument();
    expect(sent.find((request) => request.key.startsWith('PUT'))).toMatchObject({ query: '?status=В роботі' });
    expect(sent.filter((request) => request.key === 'GET /api/Procurement')).toHaveLength(2);
  });

  it('substitutes by the automatic pick and a quick button; a refusal keeps the dialog and its allocation', async () => {
    const { sent, answers } = fakeBackEnd({ 'POST /api/Procurement/substitute': { status: 409, body: 'Недостатньо вільного метражу' } });
    const user = await openScreen();
    await user.click(screen.getByText('Плівка PP біла 330'));
    await user.click(screen.getByRole('button', { name: 'Підібрати заміну' }));
    const dialog = await screen.findByRole('dialog');
    await within(dialog).findByText('1 000,00 ₴');

    await user.click(within(dialog).getByRole('button', { name: '🤖 Авто-підбір залишків' }));
    expect(within(dialog).getByText('Залишилось розподілити 200 м.п.')).toBeInTheDocument();
    const wide = within(dialog).getByText('Плівка PP біла 500').closest('tr')!;
    await user.click(within(wide).getByRole('button', { name: 'Доповнити' }));
    expect(within(wide).getByRole('textbox')).toHaveValue('200');
    expect(within(dialog).getByText('0 м.п.')).toBeInTheDocument();

    await user.click(within(dialog).getByRole('button', { name: 'Провести заміну' }));
    expect(await within(dialog).findByRole('alert')).toHaveTextContent('Помилка заміни: Недостатньо вільного метражу');
    expect(sent.at(-1)).toMatchObject({
      key: 'POST /api/Procurement/substitute',
      body: {
        requestId: 12,
        substitutions: [
          { materialId: 5, allocatedMeters: 300 },
          { materialId: 6, allocatedMeters: 500 },
          { materialId: 7, allocatedMeters: 200 },
        ],
      },
    });
    expect(within(wide).getByRole('textbox')).toHaveValue('200');

    answers['POST /api/Procurement/substitute'] = { status: 200 };
    await user.click(within(dialog).getByRole('button', { name: 'Провести заміну' }));
    expect(await findBanner('status', 'Заміну успішно проведено!')).toBeInTheDocument();
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(screen.queryByRole('region', { name: 'Деталі заявки' })).not.toBeInTheDocument();
  });

  it('asks before sending a short allocation and sends nothing when declined', async () => {
    const { sent } = fakeBackEnd();
    const user = await openScreen();
    await user.click(screen.getByText('Плівка PP біла 330'));
    await user.click(screen.getByRole('button', { name: 'Підібрати заміну' }));
    const dialog = await screen.findByRole('dialog');
    await user.type(await within(dialog).findByRole('textbox', { name: /Плівка PP біла 350/ }), '12,5');
    expect(within(dialog).getByText('Залишилось розподілити 987,5 м.п.')).toBeInTheDocument();

    await user.click(within(dialog).getByRole('button', { name: 'Провести заміну' }));
    const question = await screen.findByRole('alertdialog');
    expect(question).toHaveTextContent('Ви виділили тільки 12.5 м.п. із необхідних 1000 м.п. Продовжити?');
    await user.click(within(question).getByRole('button', { name: 'Ні' }));
    expect(sent.some((request) => request.key.startsWith('POST'))).toBe(false);
  });

  it('reports the counts of the two analyses and their failures', async () => {
    fakeBackEnd({
      'POST /api/Procurement/auto-resolve': { status: 200, body: { ResolvedCount: 3 } },
      'POST /api/Procurement/predictive-scan': { status: 500, body: 'збій' },
    });
    const user = await openScreen();
    await user.click(screen.getByRole('button', { name: 'Резерв матеріалів' }));
    expect(await findBanner('status', 'Аналіз залишків завершено! Покрито заявок: 3')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Аналіз дефіциту' }));
    expect(await findBanner('alert', 'Не вдалося виконати аналіз дефіциту')).toBeInTheDocument();
  });
});
