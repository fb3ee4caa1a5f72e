import { describe, expect, it } from 'vitest';
import { autoPick, confirmationQuestion, quickButton, substitutionLines, substitutionTotals, type Allocation } from './allocation';
import type { SubstituteCandidate, SubstituteOffer } from '../records/procurement';

const candidate = (MaterialId: number | null, AvailableMeters: number, EstimatedCost = 0): SubstituteCandidate => ({
  MaterialId,
  MaterialName: `Матеріал ${MaterialId}`,
  Width: 330,
  AvailableMeters,
  EstimatedCost,
});

const offer = (OriginalMeters: number, Candidates: SubstituteCandidate[], OriginalCost = 0): SubstituteOffer => ({
  OriginalWidth: 250,
  OriginalMeters,
  OriginalCost,
  Candidates,
});

const entries = (allocation: Allocation) => Object.fromEntries(allocation);

describe('automatic pick', () => {
  it.each([
    { case: 'small remainders whole, the big one left', need: 1000, free: [800, 300, 500], picked: { 2: 300, 3: 500 } },
    { case: 'one candidate larger than the need', need: 1000, free: [1500], picked: {} },
    { case: 'stops once the need is met', need: 800, free: [300, 500, 100], picked: { 1: 300, 3: 100 } },
    { case: 'exact fit', need: 800, free: [300, 500], picked: { 1: 300, 2: 500 } },
    { case: 'no free stock is never picked', need: 100, free: [0, 40], picked: { 2: 40 } },
  ])('$case', ({ need, free, picked }) => {
    expect(
      entries(
        autoPick(
          offer(
            need,
            free.map((metres, i) => candidate(i + 1, metres)),
          ),
        ),
      ),
    ).toEqual(picked);
  });

  it('skips a candidate without a material id and keeps equal sizes in their order', () => {
    const pick = autoPick(offer(100, [candidate(null, 10), candidate(7, 60), candidate(5, 60)]));
    expect(entries(pick)).toEqual({ 7: 60 });
  });
});

describe('quick button', () => {
  const big = candidate(3, 800);
  const cases: { case: string; target: SubstituteCandidate; need: number; allocation: [number, number][]; label: string; next: number }[] =
    [
      {
        case: 'completes what the pick left',
        target: big,
        need: 1000,
        allocation: [
          [1, 300],
          [2, 500],
        ],
        label: 'Доповнити',
        next: 200,
      },
      {
        case: 'a second press takes it back',
        target: big,
        need: 1000,
        allocation: [
          [1, 300],
          [2, 500],
          [3, 200],
        ],
        label: 'Доповнити',
        next: 0,
      },
      {
        case: 'a single larger candidate covers the need',
        target: candidate(1, 1500),
        need: 1000,
        allocation: [],
        label: 'Доповнити',
        next: 1000,
      },
      { case: 'no free stock gives nothing', target: candidate(1, 0), need: 1000, allocation: [], label: 'Вся', next: 0 },
      { case: 'a small candidate gives all it has', target: candidate(1, 300), need: 1000, allocation: [], label: 'Вся', next: 300 },
      { case: 'need already met by others', target: big, need: 500, allocation: [[1, 500]], label: 'Вся', next: 0 },
      { case: 'all of it, pressed again', target: candidate(1, 300), need: 1000, allocation: [[1, 300]], label: 'Вся', next: 0 },
    ];
  it.each(cases)('$case', ({ target, need, allocation, label, next }) => {
    expect(quickButton(target, new Map(allocation), need)).toEqual({ label, next });
  });
});

describe('totals', () => {
  // 1000 m needed costing 1000 ₴; the wider roll costs 1200 ₴ for the same length, the other 900 ₴.
  const priced = offer(1000, [candidate(1, 600, 1200), candidate(2, 800, 900)], 1000);

  it('reports the shortfall, the donor cost and the overpay', () => {
    const totals = substitutionTotals(priced, new Map([[1, 500]]));
    expect(totals).toEqual({
      needed: '1\u00a0000 м.п.',
      allocated: { text: '500 м.п.', tone: 'amber' },
      difference: { text: '+500 м.п.', tone: 'red' },
      donorCost: '600,00 ₴',
      overpay: { text: '+100.00 ₴ (20.00%)', tone: 'red' },
      remaining: '500',
    });
  });

  it.each([
    {
      case: 'exact',
      allocation: [
        [1, 600],
        [2, 400],
      ],
      allocated: 'green',
      difference: { text: '0 м.п.', tone: 'green' },
      remaining: null,
    },
    {
      case: 'excess',
      allocation: [
        [1, 600],
        [2, 400.5],
      ],
      allocated: 'amber',
      difference: { text: '-0,5 (надлишок) м.п.', tone: 'amber' },
      remaining: null,
    },
  ] as const)('$case allocation', ({ allocation, allocated, difference, remaining }) => {
    const totals = substitutionTotals(priced, new Map(allocation));
    expect(totals.allocated.tone).toBe(allocated);
    expect(totals.difference).toEqual(difference);
    expect(totals.remaining).toBe(remaining);
  });

  it('shows no overpay for a cheaper substitute', () => {
    expect(substitutionTotals(priced, new Map([[2, 800]])).overpay).toEqual({ text: '0.00 ₴ (0%)', tone: 'green' });
  });

  it('sums typed decimals without binary noise', () => {
    const totals = substitutionTotals(
      offer(0.3, [candidate(1, 1), candidate(2, 1)]),
      new Map([
        [1, 0.1],
        [2, 0.2],
      ]),
    );
    expect(totals.difference).toEqual({ text: '0 м.п.', tone: 'green' });
    expect(totals.allocated.tone).toBe('green');
  });

  it('costs nothing when nothing is needed or the original has no cost', () => {
    expect(substitutionTotals(offer(0, [candidate(1, 5, 100)]), new Map([[1, 5]])).donorCost).toBe('0,00 ₴');
    expect(substitutionTotals(offer(10, [candidate(1, 5, 100)]), new Map([[1, 5]])).overpay.text).toBe('+50.00 ₴ (0.00%)');
  });
});

describe('substitution lines and the question before sending', () => {
  it('sends every allocated material by ascending id, zeros left out', () => {
    expect(
      substitutionLines(
        new Map([
          [9, 10],
          [2, 0],
          [4, 5.5],
        ]),
      ),
    ).toEqual([
      { materialId: 4, allocatedMeters: 5.5 },
      { materialId: 9, allocatedMeters: 10 },
    ]);
  });

  it.each([
    { allocated: [99], question: null },
    { allocated: [100], question: null },
    { allocated: [98.9], question: 'Ви виділили тільки 98.9 м.п. із необхідних 100 м.п. Продовжити?' },
    { allocated: [60, 40.5], question: 'Ви виділили на 0.5 м.п. більше, ніж необхідно (100.5 м.п. замість 100 м.п.). Продовжити?' },
    { allocated: [0.1, 0.2, 100], question: 'Ви виділили на 0.3 м.п. більше, ніж необхідно (100.3 м.п. замість 100 м.п.). Продовжити?' },
  ])('$allocated of 100', ({ allocated, question }) => {
    const lines = allocated.map((allocatedMeters, i) => ({ materialId: i + 1, allocatedMeters }));
    expect(confirmationQuestion(lines, 100)).toBe(question);
  });
});
