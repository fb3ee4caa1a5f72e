import { describe, expect, it } from 'vitest';
import type { Material } from '../../records/reference';
import { exampleJob, exampleRefs, SEMI_GLOSS } from './exampleJob';
import { calculateJob, type CalculationResult, type JobParameters } from './index';

const film = (id: number, name: string, category: string, pricePerUnit: number, thickness?: number): Material => ({
  id,
  name,
  category,
  pricePerUnit,
  minQuantity: 0,
  thickness,
});

const BOPET = film(20, 'Плівка BOPET 12', 'BOPET', 180, 0.0168);
const BOPP = film(21, 'Плівка BOPP', 'bopp прозорий', 150, 0.018);
const LOOKALIKE = film(22, 'Плівка ВОРР', '\u0412\u041e\u0420\u0420', 3, 0.018); // "ВОРР" in Cyrillic letters
const COLD_FOIL = film(30, 'Фольга холодна', 'Фольга для тиснення', 8);
const ADHESIVE_2 = film(31, 'Термо', 'Самоклейка', 15);

function calculate(changes: Partial<JobParameters>, extra: Material[] = []): CalculationResult {
  const refs = exampleRefs({ materials: [SEMI_GLOSS, BOPET, BOPP, LOOKALIKE, COLD_FOIL, ADHESIVE_2, ...extra] });
  const outcome = calculateJob(exampleJob(changes), refs);
  if (!outcome.ok) throw new Error(`refused: ${outcome.message}`);
  return outcome.result;
}

const materialLines = (result: CalculationResult): string[] =>
  result.description.split('\n').filter((line) => line.startsWith('➤ ') && line.includes(' / '));

describe('material widths', () => {
  it('runs every slot in order, the self-adhesive stock 5 mm wider under BOPET', () => {
    const result = calculate({ material2Id: '31', coldFoilId: '30', foil2Id: '30', boppId: '21', bopetId: '20' });
    expect(materialLines(result)).toEqual([
      '➤ Матеріал 1: Напівглянець / 0.165',
      '➤ Матеріал 2: Термо / 0.165',
      '➤ Фольга ХОЛОДНА: Фольга холодна / 0.160',
      '➤ Фольга 2: Фольга холодна / 0.160',
      '➤ BOPP: Плівка BOPP / 0.160',
      '➤ BOPET: Плівка BOPET 12 / 0.160',
    ]);
    expect(result.description).toContain('     (165 мм) | Площа: 116.82 м² | 20.00 грн/м² = 2336.40 грн');
    expect(result.materialNeeds.filter((need) => need.linearMeters === 708)).toHaveLength(6);
  });

  it.each([
    ['no BOPET', ''],
    ['the id "0"', '0'],
  ])('keeps the web width with %s', (_, bopetId) => {
    expect(materialLines(calculate({ bopetId }))).toEqual(['➤ Матеріал 1: Напівглянець / 0.160']);
  });

  it('skips a chosen material that is not in the directory', () => {
    const result = calculate({ material2Id: '999', coldFoilId: '31.0' });
    expect(materialLines(result)).toHaveLength(1);
    expect(result.materialsCost).toBe(2265.6);
  });
});

describe('weight rule', () => {
  it.each([
    // [slot, id, detail line, cost, quantity]
    ['Latin BOPP in any case', { boppId: '21' }, '     (160 мм) | Вага: 2.04 кг | 150.00 грн/кг = 305.86 грн', 305.86, 113.28 * 0.018],
    ['BOPET', { bopetId: '20' }, '     (160 мм) | Вага: 1.90 кг | 180.00 грн/кг = 342.56 грн', 342.56, 113.28 * 0.0168],
    ['Cyrillic look-alikes by area', { boppId: '22' }, '     (160 мм) | Площа: 113.28 м² | 3.00 грн/м² = 339.84 грн', 339.84, 113.28],
  ])('%s', (_, changes, detail, cost, quantity) => {
    const result = calculate({ material1Id: '', ...changes });
    expect(result.description).toContain(detail);
    expect(result.materialsCost).toBe(cost);
    expect(result.materialNeeds[0].calculatedQuantity).toBeCloseTo(quantity, 12);
  });
});

describe('width variants', () => {
  it.each([
    // [variant price, cost, requirement id]
    [25, 2832, 12],
    [0, 2265.6, 12],
  ])('a variant priced %s gives %s and carries its own id', (price, cost, id) => {
    const variant = film(12, '  напівглянець / 0.160 ', 'Самоклейка', price);
    const result = calculate({}, [variant]);
    expect(result.materialsCost).toBe(cost);
    expect(result.materialNeeds[0]).toEqual({
      materialId: id,
      materialName: 'Напівглянець / 0.160',
      calculatedQuantity: 113.28,
      linearMeters: 708,
    });
  });

  it('ignores a variant of another width', () => {
    const result = calculate({}, [film(12, 'Напівглянець / 0.165', 'Самоклейка', 25)]);
    expect(result.materialNeeds[0].materialId).toBe(11);
    expect(result.materialsCost).toBe(2265.6);
  });

  it('finds the variant again when the directory is reloaded with a new price', () => {
    expect(calculate({}, [film(12, 'Напівглянець / 0.160', 'Самоклейка', 25)]).materialsCost).toBe(2832);
    expect(calculate({}, [film(12, 'Напівглянець / 0.160', 'Самоклейка', 30)]).materialsCost).toBe(3398.4);
  });
});
