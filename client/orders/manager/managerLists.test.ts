import { describe, expect, it, vi } from 'vitest';
import type { Material } from '../../records/reference';
import { materialLists } from './materialLists';
import { loadReferences, type ReferenceStep } from './referenceLoading';

describe('material selectors', () => {
  const material = (id: number, name: string, category: string, width?: number): Material => ({
    id,
    name,
    category,
    pricePerUnit: 1,
    minQuantity: 0,
    width,
  });
  const lists = materialLists([
    material(1, 'Напівглянець', 'самоКЛЕЙКА', 0.33),
    material(2, 'Напівглянець / 0.160', 'Самоклейка', 0.16),
    material(3, 'Крафт\\сірий', 'Самоклейка'),
    material(4, 'Золото', 'Фольга для тиснення'),
    material(5, 'Плівка латиницею', 'BOPP'),
    material(6, 'Плівка кирилицею', 'ВОРР'),
    material(7, 'ПЕТ 12', 'ПЕТ'),
    material(8, 'Лак матовий', 'Лак УФ'),
    material(9, 'Фарба', 'фарба'),
  ]);

  it('slices the materials by category, variants and unnamed ones left out of the label stock', () => {
    expect(lists.selfAdhesive).toEqual([{ value: '1', text: 'Напівглянець (330 мм)' }]);
    expect(lists.foils.map((o) => o.value)).toEqual(['4']);
    expect(lists.bopp.map((o) => o.value)).toEqual(['5', '6']);
    expect(lists.bopet.map((o) => o.value)).toEqual(['7']);
    expect(lists.inks.map((o) => o.value)).toEqual(['8']); // "фарба" in lower case is not an ink category
  });
});

describe('reference loading', () => {
  const step = (outcome: Awaited<ReturnType<ReferenceStep['list']>>, key: string): ReferenceStep => ({
    list: () => Promise.resolve(outcome),
    patch: (records) => ({ [key]: records }),
  });

  it('goes on past a refusal and stops at a request that got no answer', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const apply = vi.fn();
    const never = vi.fn();
    await loadReferences(apply, () => false, [
      step({ kind: 'refused', status: 500, text: 'x' }, 'clients'),
      step({ kind: 'ok', status: 200, data: [{ id: 1 }] }, 'raports'),
      step({ kind: 'failed', message: 'Failed to fetch' }, 'workingDies'),
      { list: never, patch: () => null },
    ]);
    expect(apply.mock.calls).toEqual([[{ raports: [{ id: 1 }] }]]);
    expect(never).not.toHaveBeenCalled();
    expect(errors).toHaveBeenCalledWith('Failed to load DB config:', 'Failed to fetch');
    errors.mockRestore();
  });

  it('drops answers that arrive after the section closed', async () => {
    const apply = vi.fn();
    await loadReferences(apply, () => true, [step({ kind: 'ok', status: 200, data: [] }, 'clients')]);
    expect(apply).not.toHaveBeenCalled();
  });
});
