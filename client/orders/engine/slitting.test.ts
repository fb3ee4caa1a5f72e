import { describe, expect, it } from 'vitest';
import { exampleJob, exampleRefs } from './exampleJob';
import { calculateJob, type CalculationResult, type JobParameters } from './index';

function calculate(changes: Partial<JobParameters>): CalculationResult {
  const outcome = calculateJob(exampleJob(changes), exampleRefs());
  if (!outcome.ok) throw new Error(`refused: ${outcome.message}`);
  return outcome.result;
}

const slittingLines = (result: CalculationResult): string[] => {
  const lines = result.description.split('\n');
  const start = lines.indexOf('✂️ ПОРІЗКА ТА ПАКУВАННЯ');
  return lines.slice(start + 1, start + 4);
};

describe('slitting and packing', () => {
  it.each([
    // [labels per roll, minutes for 708 m at the speed that size allows]
    [650, 42], // 60 m/min
    [651, 38], // 90 m/min
    [1500, 38],
    [1501, 36], // 120 m/min
  ])('rolls of %i labels slit in %i minutes', (labelsPerRoll, minutes) => {
    const [, , time] = slittingLines(calculate({ labelsPerRoll }));
    const speed = labelsPerRoll > 1500 ? 120 : labelsPerRoll > 650 ? 90 : 60;
    const energy = Math.round(((30 + 708 / speed) / 60) * 5 * 8.5 * 100) / 100;
    expect(time).toBe(`➤ Час порізки: ${minutes} хв | Енергія: ${energy.toFixed(2)} грн`);
  });

  it.each<[string, Partial<JobParameters>, string[], number | null]>([
    [
      'rounds rolls up per lane',
      { labelsPerRoll: 3000, coreDiameter: '40 мм' },
      ['➤ Всього рулонів: 4 шт (Втулка: 40 мм)', '➤ Вартість втулок: 16.47 грн'],
      16.47 + 25.43, // 5.9 minutes at 120 m/min after the 30 of threading
    ],
    [
      'cuts at least one core from a tube narrower than the label',
      { heightFormat: 1300, labelsAcross: 1, tubePrice: 70 },
      ['➤ Всього рулонів: 10 шт (Втулка: 76 мм)', '➤ Вартість втулок: 700.00 грн'],
      null,
    ],
    [
      'counts no rolls without a roll size',
      { labelsPerRoll: 0 },
      ['➤ Всього рулонів: 0 шт (Втулка: 76 мм)', '➤ Вартість втулок: 0.00 грн'],
      null,
    ],
  ])('%s', (_, changes, lines, cost) => {
    const result = calculate(changes);
    expect(slittingLines(result).slice(0, 2)).toEqual(lines);
    if (cost !== null) expect(result.slittingCost).toBeCloseTo(cost, 9);
  });
});
