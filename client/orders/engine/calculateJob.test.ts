import { describe, expect, it } from 'vitest';
import type { Material } from '../../records/reference';
import { exampleJob, exampleRefs } from './exampleJob';
import { calculateJob, quickSubtotal, type CalculationResult, type JobParameters, type ReferenceData } from './index';

const NBSP = '\u00a0';

function calculate(
  changes: Partial<JobParameters> = {},
  refs: ReferenceData = exampleRefs(),
  quantity?: number,
  markup?: number,
): CalculationResult {
  const outcome = calculateJob(exampleJob(changes), refs, quantity, markup);
  if (!outcome.ok) throw new Error(`refused: ${outcome.message}`);
  return outcome.result;
}

const EXAMPLE_DESCRIPTION = [
  '🏷️ ПАРАМЕТРИ ЕТИКЕТКИ',
  '➤ Назва: Мед липовий 250 г',
  '➤ Розмір: 100x70 мм',
  `➤ Тираж: 10${NBSP}000 шт.`,
  '',
  'Друкарський рапорт: Z 96 (304.8 мм)',
  '➤ Висічний ніж: Новий штамп',
  '➤ Кількість етикеток на рапорті: 6 шт. (2 струмків)',
  '🔄 НАМОТКА ДЛЯ ДРУКАРЯ: №1 (Головою вперед (Зовні))',
  '     (Клієнт отримає: №1 - Головою вперед (Зовні))',
  '',
  '📦 РОЗРАХУНОК МЕТРАЖУ',
  '➤ Чистий метраж: 508 м',
  '➤ Приладка флексодруку: 200 м',
  '➤ Склейки рулонів: 0 м',
  '🔥 ВСЬОГО МЕТРІВ: 708 пог. м',
  '',
  '💰 ВАРТІСТЬ МАТЕРІАЛІВ',
  '➤ Матеріал 1: Напівглянець / 0.160',
  '     (160 мм) | Площа: 113.28 м² | 20.00 грн/м² = 2265.60 грн',
  '▶ Підсумок за матеріали: 2265.60 грн',
  '',
  '🎨 ФАРБИ ТА ЛАКИ (ФЛЕКСО)',
  '➤ Секція 1 (Фарба для розрахунку): 0.099 кг = 84.25 грн',
  '➤ Секція 2 (Фарба для розрахунку): 0.099 кг = 84.25 грн',
  '➤ Секція 3 (Фарба для розрахунку): 0.099 кг = 84.25 грн',
  '➤ Секція 4 (Фарба для розрахунку): 0.099 кг = 84.25 грн',
  '▶ Підсумок за фарби: 337.00 грн',
  '',
  '🖨️ КЛІШЕ (ДРУКАРСЬКІ ФОРМИ)',
  '➤ Всього нових форм: 4 шт (Площа: 1950.7 см²)',
  '▶ Вартість кліше (0.74 грн/см²): 1443.53 грн',
  '',
  '🔪 ВАРТІСТЬ ВИСІЧНОГО НОЖА (ШТАНЦА)',
  '➤ Ціна: 119 € x 42.50 грн',
  '▶ Вартість ножа: 5057.50 грн',
  '',
  '✂️ ПОРІЗКА ТА ПАКУВАННЯ',
  '➤ Всього рулонів: 10 шт (Втулка: 76 мм)',
  '➤ Вартість втулок: 41.18 грн',
  '➤ Час порізки: 38 хв | Енергія: 26.82 грн',
  '▶ Загалом за Порізку: 68.00 грн',
  '',
  '⏱️ ЧАС ТА ЕЛЕКТРОЕНЕРГІЯ',
  '➤ Приладка: 60 хв | Друк: 20 хв',
  '▶ Електроенергія друку: 307.55 грн',
  '',
  '========================================',
  `💵 ЧИСТА СОБІВАРТІСТЬ: 9${NBSP}479,18 грн`,
  `📈 Націнка 30.0%: 2${NBSP}843,754 грн`,
  '========================================',
  `🏆 ЦІНА ДЛЯ КЛІЄНТА: 12${NBSP}323 грн (1.2323 грн/шт)`,
].join('\n');

describe('the worked example', () => {
  const result = calculate();

  it('writes the description to the last character', () => {
    expect(result.description).toBe(EXAMPLE_DESCRIPTION);
  });

  it('gives every figure', () => {
    const { description: _, materialNeeds: __, ...figures } = result;
    expect(figures).toEqual({
      labelsAround: 3,
      labelsPerRepeat: 6,
      webWidth: 160,
      netMeters: 508,
      makeReadyMeters: 200,
      spliceMeters: 0,
      finishingWasteMeters: 0,
      totalMeters: 708,
      materialsCost: 2265.6,
      inksCost: 337,
      platesCost: 1443.53,
      dieCost: 5057.5,
      finishingCost: 0,
      slittingCost: 68,
      energyCost: 307.55,
      costPrice: 9479.18,
      markupAmount: 2843.754,
      price: 12322.934,
      finalPrice: 12323,
      unitPrice: 1.2323,
      printerWinding: 1,
    });
  });

  it('lists the material needs: the stock with its metres, then each ink', () => {
    expect(result.materialNeeds).toEqual([
      { materialId: 11, materialName: 'Напівглянець / 0.160', calculatedQuantity: 113.28, linearMeters: 708 },
      ...Array.from({ length: 4 }, () => ({
        materialId: 0,
        materialName: 'Фарба для розрахунку',
        calculatedQuantity: expect.closeTo(0.09912, 12),
      })),
    ]);
  });

  it('takes quantity and markup from its arguments over the parameters', () => {
    const other = calculate({}, exampleRefs(), 20000, 10);
    expect(other.netMeters).toBe(1016);
    expect(other.description).toContain(`➤ Тираж: 20${NBSP}000 шт.`);
    expect(other.description).toContain('📈 Націнка 10.0%');
    expect(other.markupAmount).toBeCloseTo(other.costPrice * 0.1, 9);
  });
});

describe('refusals', () => {
  it.each<[string, Partial<JobParameters>, string | null]>([
    ['no length', { lengthRepeat: 0 }, 'Будь ласка, введіть розміри та рапорт!'],
    ['negative height', { heightFormat: -70 }, 'Будь ласка, введіть розміри та рапорт!'],
    ['no repeat chosen', { selectedRaportId: '' }, 'Будь ласка, введіть розміри та рапорт!'],
    ['sizes before lanes', { lengthRepeat: 0, labelsAcross: 0 }, 'Будь ласка, введіть розміри та рапорт!'],
    ['no lanes', { labelsAcross: 0 }, 'Введіть кількість струмків!'],
    ['an unknown repeat', { selectedRaportId: '99' }, null],
    ['a pitch over twice the repeat', { lengthRepeat: 607, gapRepeat: 3 }, 'Етикетка занадто велика для цього рапорта!'],
    ['a pitch of zero', { gapRepeat: -100 }, 'Етикетка занадто велика для цього рапорта!'],
    ['a negative pitch', { gapRepeat: -400 }, 'Етикетка занадто велика для цього рапорта!'],
  ])('%s', (_, changes, message) => {
    expect(calculateJob(exampleJob(changes), exampleRefs())).toEqual({ ok: false, message });
    expect(quickSubtotal(exampleJob(changes), exampleRefs(), 10000)).toEqual({ costPrice: 0, totalMeters: 0 });
  });

  it('fits a label whose pitch is just under twice the repeat', () => {
    expect(calculate({ lengthRepeat: 606, gapRepeat: 3 }).labelsAround).toBe(1); // 304.8 / 609 rounds up
  });
});

describe('web width', () => {
  it.each([
    // [label height, lane gap, lanes, web width]
    [70, 4, 2, 160], // 163 → 160
    [20.7, 2.7, 3, 85], // 82.5 goes up; binary fractions make it 82.49999999999999
  ])('H %s, gap %s, %s lanes → %s mm', (heightFormat, gapFormat, labelsAcross, width) => {
    expect(calculate({ heightFormat, gapFormat, labelsAcross }).webWidth).toBe(width);
  });
});

describe('quickSubtotal', () => {
  it.each([0, 1, 999, 10000, 39371, 123457])('agrees with the full calculation at %i labels', (quantity) => {
    const jobs = [exampleJob(), exampleJob({ chkOrthotecScreen: true, UseSlitter: false, IncDie: false })];
    for (const job of jobs) {
      const full = calculateJob(job, exampleRefs(), quantity);
      if (!full.ok) throw new Error('refused');
      expect(quickSubtotal(job, exampleRefs(), quantity)).toEqual({
        costPrice: full.result.costPrice,
        totalMeters: full.result.totalMeters,
      });
    }
  });
});

describe('include flags', () => {
  const finishing = { chkOrthotecCongreve: true } as const;
  it.each<[keyof JobParameters, keyof CalculationResult, Partial<JobParameters>, string, string]>([
    ['IncInks', 'inksCost', {}, '▶ Підсумок за фарби: 337.00 грн', '▶ Вартість (337.00 грн) — ВИМКНЕНО З РОЗРАХУНКУ'],
    ['IncCliche', 'platesCost', {}, '▶ Вартість кліше (0.74 грн/см²): 1443.53 грн', '▶ Вартість (1443.53 грн) — ВИМКНЕНО'],
    ['IncDie', 'dieCost', {}, '▶ Вартість ножа: 5057.50 грн', '▶ Вартість (5057.50 грн) — ВИМКНЕНО'],
    ['IncOrthotec', 'finishingCost', finishing, '▶ Загалом за Post-press: 152.29 грн', '▶ Вартість (152.29 грн) — ВИМКНЕНО'],
    ['IncSlitter', 'slittingCost', {}, '▶ Загалом за Порізку: 68.00 грн', '▶ Вартість (68.00 грн) — ВИМКНЕНО'],
    ['IncEnergy', 'energyCost', {}, '▶ Електроенергія друку: 307.55 грн', '▶ Вартість енергії (307.55 грн) — ВИМКНЕНО'],
  ])('%s on counts %s; off shows what it would have cost', (flag, field, setup, onLine, offLine) => {
    const on = calculate({ ...setup, [flag]: true });
    const off = calculate({ ...setup, [flag]: false });
    expect(on.description.split('\n')).toContain(onLine);
    expect(off.description.split('\n')).toContain(offLine);
    expect(off.description).not.toContain(onLine);
    expect(off[field]).toBe(0);
    expect(off.costPrice).toBeCloseTo(on.costPrice - (on[field] as number), 9);
  });

  it.each<[string, Partial<JobParameters>, string]>([
    ['inks without ink rows', { inkRows: [] }, '🎨 ФАРБИ ТА ЛАКИ (ФЛЕКСО)'],
    ['inks without labels', { quantity: 0 }, '🎨 ФАРБИ ТА ЛАКИ (ФЛЕКСО)'],
    ['plates without new plates', { newClichesCount: 0 }, '🖨️ КЛІШЕ (ДРУКАРСЬКІ ФОРМИ)'],
    ['the die without a new die', { chkNewDie: false }, '🔪 ВАРТІСТЬ ВИСІЧНОГО НОЖА (ШТАНЦА)'],
    ['finishing without a process', {}, '🛠 ПОСТ-ОБРОБКА (ORTHOTEC)'],
    ['slitting when not slit', { UseSlitter: false }, '✂️ ПОРІЗКА ТА ПАКУВАННЯ'],
  ])('leaves out the block of %s', (_, changes, heading) => {
    const result = calculate(changes);
    expect(result.description).not.toContain(heading);
    expect(result.description).toContain('⏱️ ЧАС ТА ЕЛЕКТРОЕНЕРГІЯ');
  });

  it('names the die in use, or "Існуючий" without a name', () => {
    expect(calculate({ chkNewDie: false, selectedExistingDieName: '00241 z88 279x77' }).description).toContain(
      '➤ Висічний ніж: 00241 z88 279x77',
    );
    expect(calculate({ chkNewDie: false }).description).toContain('➤ Висічний ніж: Існуючий');
    expect(calculate({ chkNewDie: false }).dieCost).toBe(0);
  });

  it('writes a dash for a job without a name', () => {
    expect(calculate({ orderName: '' }).description).toContain('➤ Назва: —\n');
  });

  it('says so when no material is chosen, with no materials total', () => {
    const result = calculate({ material1Id: '' });
    expect(result.description).toContain('💰 ВАРТІСТЬ МАТЕРІАЛІВ\n➤ Основні матеріали не обрано\n\n🎨');
    expect(result.materialsCost).toBe(0);
  });
});

describe('never throws, never yields NaN or Infinity', () => {
  // A small deterministic generator, so a failure can be reproduced.
  function generator(seed: number): () => number {
    let state = seed;
    return () => {
      state = (state * 1103515245 + 12345) % 2147483648;
      return state / 2147483648;
    };
  }
  const oddValues: unknown[] = [undefined, null, NaN, Infinity, -Infinity, -1, 0, 1e308, -1e308, 3.7, 'abc', '5', '', true, {}, [], [null]];
  const template = exampleJob({ chkOrthotecCongreve: true, chkOrthotecScreen: true, chkOrthotecHotFoil: true });

  function noBadFigures(value: unknown, path: string): void {
    if (typeof value === 'number') expect(Number.isFinite(value), path).toBe(true);
    else if (typeof value === 'string') expect(value, path).not.toMatch(/NaN|Infinity|undefined|null|\[object/);
    else if (value && typeof value === 'object') {
      for (const [key, inner] of Object.entries(value)) noBadFigures(inner, `${path}.${key}`);
    }
  }

  it('over parameters and reference data of any JSON shape', () => {
    const random = generator(20240305);
    const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)];
    const keys = Object.keys(template) as (keyof JobParameters)[];
    const refsVariants: unknown[] = [
      exampleRefs(),
      null,
      {
        profile: { euroRate: -1, printSpeedMMin: 'fast' },
        raports: [null, { id: 7, z: null, repeatLength: NaN }],
        materials: 'x',
        aniloxes: [{}],
      },
      exampleRefs({
        materials: [null, { id: 11, name: null, category: 5, pricePerUnit: Infinity, thickness: 'x' }] as unknown as Material[],
      }),
    ];
    for (let i = 0; i < 2000; i++) {
      const params: Record<string, unknown> = { ...template };
      for (const key of keys) if (random() < 0.25) params[key] = pick(oddValues);
      const refs = pick(refsVariants) as ReferenceData;
      const args = [pick([undefined, 10000, NaN, -5, 1e308]), pick([undefined, 30, Infinity, -100])] as const;
      const outcome = calculateJob(params as unknown as JobParameters, refs, args[0], args[1]);
      noBadFigures(outcome, `case ${i}`);
      noBadFigures(quickSubtotal(params as unknown as JobParameters, refs, args[0] ?? 0), `quick ${i}`);
    }
    expect(calculateJob(null as unknown as JobParameters, null as unknown as ReferenceData)).toEqual({
      ok: false,
      message: 'Будь ласка, введіть розміри та рапорт!',
    });
  });

  it('keeps an overflowing run length out of the figures and the text', () => {
    const result = calculate({}, exampleRefs(), 1e308);
    noBadFigures(result, 'huge');
  });
});
