import { describe, expect, it } from 'vitest';
import { exampleJob, exampleRefs } from './exampleJob';
import { calculateJob, printerWinding } from './index';

describe('printer winding', () => {
  it.each([
    // [customer scheme, finishing processes, slitting, printer scheme]
    [1, 0, true, 1], // one pass: as the customer receives it
    [2, 0, false, 6], // no pass: outside and inside exchanged
    [6, 0, false, 2],
    [3, 1, true, 7], // two passes
    [8, 1, true, 4],
    [4, 2, true, 4], // three passes
    [5, 3, true, 1], // four passes
    [9, 0, false, 9],
    [10, 2, false, 10],
    [0, 0, false, 0],
  ])('customer %i with %i processes, slitting %s → printer %i', (customer, processes, slitting, printer) => {
    expect(printerWinding(customer, processes, slitting)).toBe(printer);
  });

  it('names both schemes in the description, or "Невідомо"', () => {
    const describe = (windingOrientation: number): string[] => {
      const outcome = calculateJob(exampleJob({ windingOrientation, UseSlitter: false }), exampleRefs());
      return outcome.ok ? outcome.result.description.split('\n').slice(8, 10) : [];
    };
    expect(describe(2)).toEqual([
      '🔄 НАМОТКА ДЛЯ ДРУКАРЯ: №6 (Ногами вперед (Всередині))',
      '     (Клієнт отримає: №2 - Ногами вперед (Зовні))',
    ]);
    expect(describe(12)).toEqual(['🔄 НАМОТКА ДЛЯ ДРУКАРЯ: №12 (Невідомо)', '     (Клієнт отримає: №12 - Невідомо)']);
  });
});
