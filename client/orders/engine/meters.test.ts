import { describe, expect, it } from 'vitest';
import { exampleJob, exampleRefs } from './exampleJob';
import { calculateJob, type CalculationResult, type JobParameters } from './index';

// A 97 + 3 mm label on a 100 mm repeat in one lane: the net metres are a
// tenth of the run length, so any net length is easy to reach.
const stripe = exampleRefs({ raports: [{ id: 1, z: 31, repeatLength: 100 }] });

function calculate(changes: Partial<JobParameters>, quantity?: number): CalculationResult {
  const job = exampleJob({ selectedRaportId: '1', lengthRepeat: 97, gapRepeat: 3, labelsAcross: 1, ...changes });
  const outcome = calculateJob(job, stripe, quantity);
  if (!outcome.ok) throw new Error(`refused: ${outcome.message}`);
  return outcome.result;
}

describe('linear metres', () => {
  it.each([
    // [net metres, colours, splice metres]
    [1999, 4, 0],
    [2000, 4, 50],
    [3999, 4, 50],
    [4000, 4, 100],
    [4000, 0, 0],
  ])('%i net metres with %i colours splice %i m', (net, colorsCount, splices) => {
    const result = calculate({ colorsCount, inkRows: [] }, net * 10);
    expect(result.netMeters).toBe(net);
    expect(result.spliceMeters).toBe(splices);
    expect(result.totalMeters).toBe(net + result.makeReadyMeters + splices);
  });

  it("splices by the profile's roll change metres", () => {
    const outcome = calculateJob(
      exampleJob({ selectedRaportId: '1', lengthRepeat: 97, gapRepeat: 3, labelsAcross: 1 }),
      { ...stripe, profile: { rollChangeMeters: 12.5, setupMetersPerColor: 40 } as never },
      40000,
    );
    expect(outcome.ok && [outcome.result.spliceMeters, outcome.result.makeReadyMeters]).toEqual([25, 160]);
  });

  it('rounds net metres half upwards', () => {
    expect(calculate({}, 5).netMeters).toBe(1); // 0.5 m
    expect(calculate({}, 4).netMeters).toBe(0);
  });

  describe('with no colours', () => {
    const result = calculate({ colorsCount: 0, inkRows: [] }, 30000);

    it("makes ready one colour's worth and counts no splices", () => {
      expect(result.makeReadyMeters).toBe(50);
      expect(result.spliceMeters).toBe(0);
      expect(result.totalMeters).toBe(3050);
    });

    it("has no ink block and prints with the press's base power alone", () => {
      expect(result.description).not.toContain('ФАРБИ');
      // 20 kW for the hour of make-ready, then 3050 m at 35 m/min on 20 kW.
      const kwh = 20 + (3050 / 35 / 60) * 20;
      expect(result.energyCost).toBeCloseTo(Math.round(kwh * 8.5 * 100) / 100, 9);
    });
  });
});

describe('print energy', () => {
  it.each([
    [5, 60],
    [6, 90],
  ])('%i colours make ready in %i minutes', (colorsCount, minutes) => {
    const result = calculate({ colorsCount, inkRows: [] }, 10000);
    expect(result.description).toContain(`➤ Приладка: ${minutes} хв | Друк: `);
    const printMinutes = result.totalMeters / 35;
    const kwh = (minutes / 60) * 20 + (printMinutes / 60) * (20 + colorsCount * 7);
    expect(result.energyCost).toBeCloseTo(Math.round(kwh * 8.5 * 100) / 100, 9);
  });
});
