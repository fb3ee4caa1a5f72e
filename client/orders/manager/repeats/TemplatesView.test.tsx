import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MessageBoxProvider } from '../../../ui/MessageBox';
import { defaultCalculatorForm } from '../calculatorForm';
import type { LoadedForm } from '../drafts/snapshot';
import type { ManagerReferences } from '../managerReferences';
import { FRESH_TEMPLATES_MEMORY, TemplatesView, type TemplatesMemory } from './TemplatesView';

// The templates sub-tab over a stand-in back-end: what the manager is told
// when something fails, and what the section keeps while the view is away.

const template = (
  id: number,
  clientName: string,
  orderName: string,
  jsonData = JSON.stringify({ Client: clientName, Quantity: 5000 }),
) => ({
  id,
  orderNumber: `2025-${id}`,
  creationDate: '2025-06-28T12:25:00',
  clientName,
  orderName,
  formatName: '58x40 (Z-3)',
  quantity: 5000,
  finalPrice: 1234.5,
  usedMaterials: 'Напівглянець\nФарба',
  processes: '',
  manager: '',
  jsonData,
});

const TEMPLATES = [template(1, 'ТОВ Лан', 'Етикетка соку'), template(2, 'ТОВ Лан', 'Бірка', '{'), template(3, '', 'Мед')];
const REFS = {
  profile: { maxColors: 8 },
  clients: [],
  raports: [],
  workingDies: [],
  materials: [],
  aniloxes: [],
} as unknown as ManagerReferences;

function backEnd(answers: { list?: number; remove?: number | 'fail' }) {
  const calls: string[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const method = init.method ?? 'GET';
      calls.push(`${method} ${new URL(url).pathname}`);
      if (method === 'DELETE') {
        if (answers.remove === 'fail') throw new TypeError('Failed to fetch');
        return new Response('заборонено', { status: answers.remove ?? 200 });
      }
      const status = answers.list ?? 200;
      return new Response(status === 200 ? JSON.stringify(TEMPLATES) : 'немає доступу', { status });
    }),
  );
  return calls;
}

function Section({ onLoaded }: { onLoaded: (loaded: LoadedForm) => void }) {
  const [memory, setMemory] = useState<TemplatesMemory>(FRESH_TEMPLATES_MEMORY);
  const [shown, setShown] = useState(true);
  return (
    <MessageBoxProvider>
      <button type="button" onClick={() => setShown((s) => !s)}>
        Інша вкладка
      </button>
      {shown && <TemplatesView form={defaultCalculatorForm()} refs={REFS} onLoaded={onLoaded} memory={memory} onMemoryChange={setMemory} />}
    </MessageBoxProvider>
  );
}

const okIn = async (user: ReturnType<typeof userEvent.setup>, text: string) => {
  const box = await screen.findByRole('alertdialog', { name: text });
  await user.click(within(box).getByRole('button', { name: 'OK' }));
};

describe('templates', () => {
  beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => {}));
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it('says so when the list cannot be fetched', async () => {
    backEnd({ list: 403 });
    render(<Section onLoaded={() => {}} />);
    expect(await screen.findByRole('alertdialog', { name: 'Не вдалося завантажити шаблони: немає доступу' })).toBeInTheDocument();
  });

  it('keeps the selection and collapsed groups across another sub-tab, and loads on a double click', async () => {
    backEnd({});
    const onLoaded = vi.fn();
    const user = userEvent.setup();
    render(<Section onLoaded={onLoaded} />);
    await user.click(await screen.findByRole('button', { name: 'Без клієнта' }));
    expect(screen.queryByText('Мед')).not.toBeInTheDocument();
    await user.click(screen.getByText('Етикетка соку'));
    await user.click(screen.getByRole('button', { name: 'Інша вкладка' }));
    await user.click(screen.getByRole('button', { name: 'Інша вкладка' }));
    expect(await screen.findByRole('button', { name: 'Без клієнта' })).toHaveAttribute('aria-expanded', 'false');
    expect(screen.getByText('Етикетка соку').closest('tr')).toHaveAttribute('aria-selected', 'true');

    await user.dblClick(screen.getByText('Етикетка соку'));
    await okIn(user, 'Шаблон "Етикетка соку" завантажено!');
    expect(onLoaded).toHaveBeenCalledWith({ form: expect.objectContaining({ selectedClient: 'ТОВ Лан', quantity: 5000 }), asSaved: false });

    // Unreadable parameters: told, and the form is not touched.
    await user.dblClick(screen.getByText('2025-2'));
    await okIn(user, 'Не вдалося завантажити шаблон: параметри не є об’єктом JSON');
    expect(onLoaded).toHaveBeenCalledTimes(1);
  });

  it.each([
    [403, 'Помилка при видаленні шаблону'],
    ['fail' as const, 'Failed to fetch'],
  ])('reports a delete that ends in %s and keeps the template', async (remove, message) => {
    const calls = backEnd({ remove });
    const user = userEvent.setup();
    render(<Section onLoaded={() => {}} />);
    expect(screen.getByRole('button', { name: 'Видалити' })).toBeDisabled();
    await user.click(await screen.findByText('Етикетка соку'));
    await user.click(screen.getByRole('button', { name: 'Видалити' }));
    const question = await screen.findByRole('alertdialog', { name: 'Ви дійсно бажаєте видалити шаблон "Етикетка соку"?' });
    await user.click(within(question).getByRole('button', { name: 'Так' }));
    await okIn(user, message);
    expect(calls).toContain('DELETE /api/RepeatOrders/1');
    expect(screen.getByText('Етикетка соку').closest('tr')).toHaveAttribute('aria-selected', 'true');
  });
});
