import { describe, expect, it } from 'vitest';
import type { Anilox, Material } from '../../records/reference';
import { exampleJob, exampleRefs, SEMI_GLOSS } from './exampleJob';
import { calculateJob, type CalculationResult, type JobParameters } from './index';

const NBSP = '\u00a0';
const SCREEN_INK: Material = { id: 21, name: 'Фарба трафаретна біла', category: 'Фарба', pricePerUnit: 900, minQuantity: 0 };
const GOLD_FOIL: Material = { id: 41, name: 'Фольга золото', category: 'Фольга для тиснення', pricePerUnit: 12, minQuantity: 0 };
const MESH: Anilox = { id: 31, lineature: 120, volume: 12, quantity: 1 };
const refs = exampleRefs({ materials: [SEMI_GLOSS, SCREEN_INK, GOLD_FOIL], aniloxes: [MESH] });

function calculate(changes: Partial<JobParameters>, quantity?: number): CalculationResult {
  const outcome = calculateJob(exampleJob(changes), refs, quantity);
  if (!outcome.ok) throw new Error(`refused: ${outcome.message}`);
  return outcome.result;
}

const block = (result: CalculationResult): string[] => {
  const lines = result.description.split('\n');
  const start = lines.indexOf('🛠 ПОСТ-ОБРОБКА (ORTHOTEC)');
  return start < 0 ? [] : lines.slice(start, lines.indexOf('', start));
};

describe('finishing on the Orthotec', () => {
  it.each<[string, Partial<JobParameters>, number, number, number]>([
    // [processes, flags, waste metres, set-up energy (no strokes), strokes per minute]
    ['embossing', { chkOrthotecCongreve: true }, 100, 63.75, 60],
    ['screen printing', { chkOrthotecScreen: true }, 100, 63.75, 30],
    ['embossing and hot foil', { chkOrthotecCongreve: true, chkOrthotecHotFoil: true }, 150, 191.25, 60],
    ['all three', { chkOrthotecCongreve: true, chkOrthotecScreen: true, chkOrthotecHotFoil: true }, 200, 318.75, 30],
  ])('%s: waste, set-up time and pace', (_, flags, waste, setupEnergy, pace) => {
    // With no labels there are no strokes: the energy is the set-up alone,
    // 30 minutes for the first process and 60 for each further one.
    const result = calculate(flags, 0);
    expect(result.finishingWasteMeters).toBe(waste);
    expect(result.description).toContain(`➤ Відхід Orthotec: ${waste} м`);
    expect(result.finishingCost).toBe(setupEnergy);
    expect(result.description).toContain(`| Швидкість: ${pace} такт/хв`);
  });

  it('costs energy, screen ink and hot foil, and writes the block', () => {
    const result = calculate({
      chkOrthotecCongreve: true,
      chkOrthotecScreen: true,
      orthotecScreenInkId: '21',
      orthotecScreenMeshId: '31',
      chkOrthotecHotFoil: true,
      orthotecHotFoilMatId: '41',
    });
    expect(result.totalMeters).toBe(908);
    expect(block(result)).toEqual([
      '🛠 ПОСТ-ОБРОБКА (ORTHOTEC)',
      '➤ Крок етикетки: 103.0 мм. На плиту (230мм) влазить: 2 шт',
      `➤ Тактів всього: 2${NBSP}500 | Швидкість: 30 такт/хв`,
      '➤ Електроенергія (Orthotec): 495.83 грн',
      '➤ Трафарет (Фарба трафаретна біла): 0.349 кг = 313.80 грн',
      '➤ Гаряча Фольга (Фольга золото): Площа 82.40 м² = 988.80 грн',
      '▶ Загалом за Post-press: 1798.43 грн',
    ]);
    expect(result.finishingCost).toBe(1798.43);
  });

  it('assumes a mesh of 15 when none is found, and skips an ink or foil not found', () => {
    const withMesh = (orthotecScreenMeshId: string): string[] =>
      block(calculate({ chkOrthotecScreen: true, orthotecScreenInkId: '21', orthotecScreenMeshId, orthotecHotFoilMatId: '99' }));
    // 0.2 × (0.16 × 808 m²) × 15 ÷ 1000 kg at 900 грн/kg
    expect(withMesh('')).toContain('➤ Трафарет (Фарба трафаретна біла): 0.388 кг = 349.06 грн');
    expect(block(calculate({ chkOrthotecScreen: true, orthotecScreenInkId: '99' })).join('\n')).not.toContain('Трафарет');
    expect(block(calculate({ chkOrthotecHotFoil: true, orthotecHotFoilMatId: '99' })).join('\n')).not.toContain('Фольга');
  });

  it('counts one label per plate when the pitch exceeds the plate', () => {
    const result = calculate({ lengthRepeat: 240, chkOrthotecCongreve: true });
    expect(block(result).slice(1, 3)).toEqual([
      '➤ Крок етикетки: 243.0 мм. На плиту (230мм) влазить: 1 шт',
      `➤ Тактів всього: 5${NBSP}000 | Швидкість: 60 такт/хв`,
    ]);
  });
});
