import { describe, expect, it } from 'vitest';
import { gapFits, webWidthFor, type FitOrder, type PrintRepeat } from './dieGeometry';

// Repeats of the plant: 1/8-inch teeth, so Z × 3.175 mm.
const z = (teeth: number): PrintRepeat => ({ z: teeth, repeatLength: (teeth * 3175) / 1000 });
const Z96 = z(96); // 304.8
const Z64 = z(64); // 203.2

describe('gap variants', () => {
  it.each<[string, number, PrintRepeat[], FitOrder, [number, number, number][]]>([
    // [case, label length, repeats, order, [z, labels around, gap]]
    ['the die calculator example: only k = 5 of z88', 46, [z(88)], 'teeth', [[88, 5, 9.88]]],
    [
      'the picker keeps the directory order',
      97,
      [Z96, Z64],
      'directory',
      [
        [96, 3, 4.6],
        [64, 2, 4.6],
      ],
    ],
    [
      'the calculator lists by teeth',
      97,
      [Z96, Z64],
      'teeth',
      [
        [64, 2, 4.6],
        [96, 3, 4.6],
      ],
    ],
    ['1.996 mm is tested before rounding and stays out', 99.604, [Z96], 'directory', []],
    ['15.004 mm stays out', 86.596, [Z96], 'directory', []],
    // 266.7 ÷ 3 − 86.9 is 1.99999999999999 in binary fractions
    ['86.9 mm on Z 84 leaves exactly 2.00 mm', 86.9, [z(84)], 'teeth', [[84, 3, 2]]],
    // 244.475 ÷ 5 − 46 = 2.895, 2.894999… in binary fractions
    ['46 mm on Z 77 leaves 2.895 mm, listed as 2.90', 46, [z(77)], 'teeth', [[77, 5, 2.9]]],
    ['no repeats', 46, [], 'teeth', []],
  ])('%s', (_, length, repeats, order, expected) => {
    expect(gapFits(length, repeats, order).map((fit) => [fit.repeat.z, fit.labelsAround, fit.gap])).toEqual(expected);
  });
});

describe('material width', () => {
  it.each([
    // [label height, lanes, side gap, width]
    [80, 1, 3, 95], // 80 + 3 − 3 + 15
    [77, 3, 3, 250], // 252 → 250
    [237.5, 1, 0, 255], // 252.5: a half goes up
    [237.49, 1, 0, 250],
    [70, 2, 4, 160], // the costing example: 163 → 160
    [20.7, 3, 2.7, 85], // 82.5, 82.49999999999999 in binary fractions
    [NaN, 1, 3, 0],
    [Infinity, 1, 3, 0],
  ])('H %s, %s lanes, side gap %s → %s mm', (height, lanes, sideGap, width) => {
    expect(webWidthFor(height, lanes, sideGap)).toBe(width);
  });

  it('agrees with whole tenths of a millimetre over a grid of sizes', () => {
    // Sizes in tenths are whole numbers, so the expected width is exact:
    // the block in tenths, to the nearest 50 tenths, a half going up.
    const wrong: string[] = [];
    for (let h = 1; h <= 2000; h += 7) {
      for (let g = 0; g <= 50; g += 3) {
        for (let lanes = 1; lanes <= 8; lanes++) {
          const block = (h + g) * lanes - g + 150;
          const expected = Math.floor((2 * block + 50) / 100) * 5;
          const got = webWidthFor(h / 10, lanes, g / 10);
          if (got !== expected) wrong.push(`${h / 10} × ${lanes} + ${g / 10}: ${got}, not ${expected}`);
        }
      }
    }
    expect(wrong).toEqual([]);
  });
});
