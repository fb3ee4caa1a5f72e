import { act, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MessageBoxProvider } from '../ui/MessageBox';
import DirectoriesPage from './DirectoriesPage';

// The order in which the back-end answers is what these tests are about, so
// the back-end is a stand-in whose held answers the test releases one by one.

interface Held {
  readonly method: string;
  readonly path: string;
  readonly answer: (status: number, body?: unknown) => void;
}

const DIES = [
  { id: 1, name: 'z88 46x80 Перший', z: 88, imageBase64: '' },
  { id: 2, name: 'z96 70x50 Другий', z: 96, imageBase64: '' },
];

function fakeBackEnd(hold: (method: string, path: string) => boolean) {
  const held: Held[] = [];
  const lists: Record<string, unknown> = { '/api/Clients': [], '/api/Employees': [], '/api/WorkingDies': DIES, '/api/Raports': [] };
  const respond = (status: number, body: unknown) => new Response(body === undefined ? '' : JSON.stringify(body), { status });
  vi.stubGlobal(
    'fetch',
    vi.fn((url: string, init: RequestInit = {}) => {
      const method = init.method ?? 'GET';
      const path = new URL(url).pathname;
      if (hold(method, path)) {
        return new Promise<Response>((resolve) => held.push({ method, path, answer: (status, body) => resolve(respond(status, body)) }));
      }
      return Promise.resolve(respond(200, lists[path] ?? null));
    }),
  );
  /** Answers the held request and lets the page take the answer in. */
  const release = async (method: string, path: string, status: number, body?: unknown) => {
    const index = held.findIndex((request) => request.method === method && request.path === path);
    expect(index, `${method} ${path} is held`).toBeGreaterThanOrEqual(0);
    const [request] = held.splice(index, 1);
    await act(async () => request.answer(status, body));
  };
  return { release };
}

async function openPage() {
  render(
    <MessageBoxProvider>
      <DirectoriesPage />
    </MessageBoxProvider>,
  );
  await screen.findByText('Нічого не знайдено');
  return userEvent.setup();
}

describe('directories dialogs and late answers', () => {
  beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => {}));
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it.each([
    ['the later click answered first', ['/api/WorkingDies/2', '/api/WorkingDies/1']],
    ['the earlier click answered first', ['/api/WorkingDies/1', '/api/WorkingDies/2']],
  ])('opens the die of the latest edit click, %s', async (_case, answerOrder) => {
    const backEnd = fakeBackEnd((method, path) => method === 'GET' && /^\/api\/WorkingDies\/\d+$/.test(path));
    const user = await openPage();
    await user.click(screen.getByRole('button', { name: 'Ножі / Штампи' }));
    const rows = await screen.findAllByRole('row');
    const editOf = (name: string) =>
      within(rows.find((row) => row.textContent?.includes(name))!).getByRole('button', { name: 'Редагувати' });
    await user.click(editOf('Перший'));
    await user.click(editOf('Другий'));
    for (const path of answerOrder) {
      const id = Number(path.split('/').pop());
      await backEnd.release('GET', path, 200, { ...DIES[id - 1], orderName: `повний ${id}` });
    }
    const dialog = screen.getByRole('dialog', { name: 'Редагування робочого штанця' });
    expect(within(dialog).getByLabelText('Найменування (напр. 00241 z88 279x77):')).toHaveValue('z96 70x50 Другий');
    expect(within(dialog).getByLabelText('Примітка / Замовлення (Опціонально):')).toHaveValue('повний 2');
  });

  it('never lets a save finished after Escape close the dialog opened next', async () => {
    const backEnd = fakeBackEnd((method) => method === 'POST');
    const user = await openPage();
    await user.click(screen.getByRole('button', { name: 'Додати' }));
    await user.type(screen.getByLabelText('Назва компанії'), 'ТОВ Лан');
    await user.type(screen.getByLabelText('Код клієнта (ID)'), '125');
    await user.click(screen.getByRole('button', { name: 'Зберегти запис' }));
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();

    await user.click(screen.getByRole('button', { name: 'Додати' }));
    await user.type(screen.getByLabelText('Назва компанії'), 'ТОВ Мрія');
    await backEnd.release('POST', '/api/Clients', 200);
    const dialog = screen.getByRole('dialog', { name: 'Додати новий запис — Клієнт' });
    expect(within(dialog).getByLabelText('Назва компанії')).toHaveValue('ТОВ Мрія');
    expect(within(dialog).getByRole('status')).toHaveTextContent('Запис створено');
  });

  it('starts the dies in their own order again after another sub-tab was shown', async () => {
    fakeBackEnd(() => false);
    const user = await openPage();
    const dies = screen.getByRole('button', { name: 'Ножі / Штампи' });
    await user.click(dies);
    const nameHeader = () => screen.getByRole('columnheader', { name: 'Найменування' });
    await screen.findAllByRole('row');
    expect(nameHeader()).toHaveAttribute('aria-sort', 'descending');
    await user.click(screen.getByRole('button', { name: 'Z' }));
    expect(nameHeader()).toHaveAttribute('aria-sort', 'none');
    await user.click(screen.getByRole('button', { name: 'Клієнти' }));
    await user.click(dies);
    await screen.findAllByRole('row');
    expect(nameHeader()).toHaveAttribute('aria-sort', 'descending');
  });
});
