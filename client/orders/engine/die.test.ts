import { describe, expect, it } from 'vitest';
import type { Raport, WorkingDie } from '../../records/reference';
import { exampleJob, RAPORT_Z96 } from './exampleJob';
import { computeDiePrice, DiePriceTable, findExistingDies, findGapVariants } from './index';

describe('die price table', () => {
  it('holds 50 rows of 21 prices', () => {
    expect(DiePriceTable.perimeters).toHaveLength(21);
    expect(DiePriceTable.excelPrices).toHaveLength(50);
    for (const row of DiePriceTable.excelPrices) expect(row).toHaveLength(21);
  });

  it.each([
    // [labels, perimeter cm, euros]
    [6, 204, 119], // 250 column
    [6, 250, 119], // exactly on a threshold
    [6, 250.01, 121],
    [6, 25, 108],
    [6, 0, 108],
    [6, 2500, 222], // beyond the last threshold
    [60, 204, 288], // more than 50 labels take row 50
    [0, 204, 108], // fewer than one label take row 1
    [1, 2001, 109],
    // The maker's irregular quotes stand as they are.
    [21, 1000, 280],
    [21, 1200, 274],
    [27, 350, 220],
    [27, 400, 220],
    [26, 400, 225],
    [12, 700, 183],
    [13, 700, 179],
    [30, 1600, 399],
    [31, 1600, 390],
  ])('%i labels at %s cm cost %i €', (labels, perimeter, euros) => {
    expect(DiePriceTable.GetPrice(labels, perimeter)).toBe(euros);
  });

  it("prices the job's die from its labels and cutting perimeter", () => {
    expect(computeDiePrice(exampleJob(), [RAPORT_Z96])).toBe(119); // 6 labels, 204 cm
    expect(computeDiePrice(exampleJob({ labelsAcross: 10 }), [RAPORT_Z96])).toBe(345); // 30 labels, 1020 cm
  });

  it.each<[string, Parameters<typeof exampleJob>[0], Raport[]]>([
    ['an unknown repeat', { selectedRaportId: '99' }, [RAPORT_Z96]],
    ['a label too long for the repeat', { lengthRepeat: 700 }, [RAPORT_Z96]],
    ['no lanes', { labelsAcross: 0 }, [RAPORT_Z96]],
    ['no height', { heightFormat: 0 }, [RAPORT_Z96]],
  ])('gives no price for %s', (_, changes, raports) => {
    expect(computeDiePrice(exampleJob(changes), raports)).toBe(0);
  });
});

describe('existing dies', () => {
  const die = (id: number, lengthRepeat: number, heightFormat: number): WorkingDie => ({
    id,
    name: `die ${id}`,
    z: 96,
    lengthRepeat,
    heightFormat,
    webWidth: 160,
  });
  const dies = [
    die(1, 110, 70), // close
    die(2, 100, 70), // exact
    die(3, 116, 70), // 16 mm off
    die(4, 70, 100), // exact, crosswise
    die(5, 85, 55), // 15 mm off both ways: still close
    die(6, 60, 115), // close crosswise
    die(7, 100, 54.9),
  ];

  it('keeps dies within 15 mm either way round, exact fits first', () => {
    expect(findExistingDies(100, 70, dies).map((d) => d.id)).toEqual([2, 4, 1, 5, 6]);
  });

  it('measures the tolerance in decimal millimetres', () => {
    // 16.1 − 1.1 is 15.000000000000002 in binary fractions.
    expect(findExistingDies(16.1, 70, [die(8, 1.1, 70), die(9, 31.2, 70)]).map((d) => d.id)).toEqual([8]);
  });

  it('finds nothing in an empty or malformed list', () => {
    expect(findExistingDies(100, 70, [])).toEqual([]);
    expect(findExistingDies(100, 70, null as unknown as WorkingDie[])).toEqual([]);
  });
});

describe('gap variants', () => {
  const raports: Raport[] = [
    { id: 7, z: 96, repeatLength: 304.8 },
    { id: 3, z: 64, repeatLength: 203.2 },
  ];

  it('lists by repeat in directory order, then by labels around', () => {
    expect(findGapVariants(97, raports)).toEqual([
      { z: 96, repeatLength: 304.8, around: 3, gap: 4.6, raportId: 7 },
      { z: 64, repeatLength: 203.2, around: 2, gap: 4.6, raportId: 3 },
    ]);
  });

  it('keeps gaps of exactly 2 and 15 mm', () => {
    expect(findGapVariants(99.6, [raports[0]]).map((v) => v.gap)).toEqual([2]); // 101.6 − 99.6
    expect(findGapVariants(86.6, [raports[0]]).map((v) => v.gap)).toEqual([15]); // 101.6 − 86.6
  });

  it('counts up to 30 labels around', () => {
    const around = findGapVariants(1, [raports[0]]).map((v) => v.around);
    expect(around[0]).toBe(20); // 304.8 ÷ 20 − 1 = 14.24
    expect(around.at(-1)).toBe(30);
  });
});
