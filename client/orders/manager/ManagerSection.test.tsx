import { act, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { forgetSessionMemory } from '../../frame/sessionMemory';
import { SessionKeys } from '../../frame/sessionStore';
import { MessageBoxProvider } from '../../ui/MessageBox';
import type { LoadIntoCalculatorProps } from './drafts/ColdCalculationsView';
import ManagerSection from './ManagerSection';

// The section's wiring: the start sub-tab, the press profile's colour limit,
// a draft loaded from a list view, and a list view mounted afresh per visit.

const mounts = vi.hoisted(() => ({ drafts: 0, colours: 12 }));

vi.mock('./drafts/ColdCalculationsView', () => ({
  ColdCalculationsView: ({ form, onLoaded }: LoadIntoCalculatorProps) => {
    mounts.drafts++;
    return (
      <button
        type="button"
        onClick={() =>
          onLoaded({ form: { ...form, orderName: 'З чернетки', colorsCount: mounts.colours, newClichesCount: 0 }, asSaved: false })
        }
      >
        Завантажити
      </button>
    );
  },
}));

const PROFILE = {
  id: 3,
  machineName: 'ФД-330',
  maxColors: 6,
  printSpeedMMin: 60,
  baseSetupTimeMin: 30,
  setupTimePerColorMin: 10,
  setupMetersPerColor: 50,
  clichePriceCm2: 0.74,
  electricityPriceKwh: 8.5,
  euroRate: 42.5,
};

function backEnd() {
  const requested: string[] = [];
  const lists: Record<string, unknown> = {
    '/api/MachineProfiles': [PROFILE],
    '/api/Clients': [{ id: 1, name: 'ТОВ «Альфа»', clientCode: 4, managerId: null }],
  };
  vi.stubGlobal(
    'fetch',
    vi.fn((url: string) => {
      const path = new URL(url).pathname;
      requested.push(path);
      return Promise.resolve(new Response(JSON.stringify(lists[path] ?? []), { status: 200 }));
    }),
  );
  return requested;
}

async function openSection() {
  const { unmount } = render(
    <MessageBoxProvider>
      <ManagerSection />
    </MessageBoxProvider>,
  );
  await act(async () => {}); // let the reference requests settle
  return { ...userEvent.setup(), leave: unmount };
}

describe('manager section', () => {
  beforeEach(() => {
    localStorage.clear();
    mounts.drafts = 0;
    mounts.colours = 12;
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
    forgetSessionMemory();
  });

  it('opens on the stored sub-tab and loads the six lists in order', async () => {
    localStorage.setItem(SessionKeys.managerStartSubTab, 'calculator');
    const requested = backEnd();
    await openSection();
    expect(screen.getByRole('button', { name: 'Новий розрахунок', pressed: true })).toBeInTheDocument();
    expect(requested).toEqual([
      '/api/MachineProfiles',
      '/api/Clients',
      '/api/Raports',
      '/api/WorkingDies',
      '/api/Materials',
      '/api/Aniloxes',
    ]);
  });

  it('keeps the landing page setting without moving, and a loaded draft follows the press limit', async () => {
    backEnd();
    const user = await openSection();
    await user.selectOptions(screen.getByLabelText('Запуск за замовчуванням:'), 'drafts');
    expect(localStorage.getItem(SessionKeys.managerStartSubTab)).toBe('drafts');
    expect(screen.getByRole('heading', { name: 'Розрахунок собівартості' })).toBeInTheDocument();

    await user.click(screen.getByRole('button', { name: /Холодні прорахунки/ }));
    expect(mounts.drafts).toBe(1);
    await user.click(screen.getByRole('button', { name: 'Завантажити' }));
    const box = await screen.findByRole('alertdialog');
    expect(box).toHaveAccessibleName('Кількість фарб не може бути більшою, ніж вказано в профілі машини (6)!');
    await user.click(within(box).getByRole('button', { name: 'OK' }));

    const materials = screen.getByRole('button', { name: /Модуль 2/ });
    expect(materials).toHaveTextContent('Кольорів: 6 (кліше: 6)');
    expect(screen.getByRole('button', { name: /Модуль 3/ })).toHaveTextContent('Активно секцій: 6 • Налаштовано фарб: 0 із 6');

    // Each visit to the drafts mounts the list anew, which reloads it.
    await user.click(screen.getByRole('button', { name: 'Холодні прорахунки', pressed: false }));
    await user.click(screen.getByRole('button', { name: 'Повторні замовлення' }));
    await user.click(screen.getByRole('button', { name: 'Холодні прорахунки' }));
    expect(mounts.drafts).toBe(3);

    // A draft with as many colours as the form keeps its own plate count.
    mounts.colours = 6;
    await user.click(screen.getByRole('button', { name: 'Завантажити' }));
    expect(screen.getByRole('button', { name: /Модуль 2/ })).toHaveTextContent('Кольорів: 6 (кліше: 0)');
  });

  it('keeps the calculator through a visit to another section, and forgets it on sign-out', async () => {
    localStorage.setItem(SessionKeys.managerStartSubTab, 'calculator');
    backEnd();
    let visit = await openSection();
    await visit.click(screen.getByRole('button', { name: /Модуль 1/ }));
    await visit.type(screen.getByLabelText('Назва замовлення'), 'Йогурт 140 г');
    visit.leave();

    visit = await openSection();
    expect(screen.getByLabelText('Назва замовлення')).toHaveValue('Йогурт 140 г');
    visit.leave();

    forgetSessionMemory();
    await openSection();
    expect(screen.queryByLabelText('Назва замовлення')).not.toBeInTheDocument();
    expect(screen.getByRole('button', { name: /Модуль 1/ })).toHaveTextContent('Дані клієнта та назва замовлення не вказані');
  });

  it('costs, saves and launches nothing while a field shows a refused number', async () => {
    localStorage.setItem(SessionKeys.managerStartSubTab, 'calculator');
    const requested = backEnd();
    const user = await openSection();
    await user.click(screen.getByRole('button', { name: /Модуль 2/ }));
    const runLength = screen.getByLabelText('Тираж (шт)');
    await user.clear(runLength);
    await user.type(runLength, '12,5,0');
    const sent = requested.length;

    for (const action of ['РОЗРАХУВАТИ', 'ЗБЕРЕГТИ ЧЕРНЕТКУ', 'ЗАПУСТИТИ В РОБОТУ']) {
      await user.click(screen.getByRole('button', { name: action }));
      const box = await screen.findByRole('alertdialog');
      expect(box).toHaveAccessibleName('Виправте значення, позначене червоним.');
      await user.click(within(box).getByRole('button', { name: 'OK' }));
    }
    expect(runLength).toHaveValue('12,5,0');
    expect(runLength).toBeInvalid();
    expect(requested.length).toBe(sent);
  });
});
