import { describe, expect, it } from 'vitest';
import {
  formatClock,
  formatDate,
  formatEntry,
  formatFixed,
  formatMoney,
  formatPlain,
  formatTime,
  formatUkrainian,
  QUANTITY_DECIMALS,
  roundHalfUp,
} from './format';

const NBSP = '\u00a0';

describe('roundHalfUp', () => {
  it.each([
    // [value, decimals, expected]
    [0.165 * 43603, 2, 7194.5], // binary 7194.494999…, decimal text 7194.495
    [1.005, 2, 1.01],
    [2.675, 2, 2.68],
    [1.0005, 3, 1.001],
    [2.5, 0, 3],
    [0.5, 0, 1],
    [-2.5, 0, -2], // half upwards, towards +∞
    [-1.005, 2, -1],
    [-1.006, 2, -1.01],
    [4.1176470588, 2, 4.12],
    [1.23449999, 3, 1.234],
    [123.456, 0, 123],
    [0.0049, 2, 0],
    [1e-7, 2, 0],
    [5e-7, 6, 0.000001],
    [1e21, 2, 1e21],
    [2 ** 52 - 0.5, 0, 2 ** 52],
    [2 ** 53 + 2, 1, 2 ** 53 + 2], // beyond the scaled fast path
  ])('%s to %i decimals → %s', (value, decimals, expected) => {
    expect(roundHalfUp(value, decimals)).toBe(expected);
  });

  it('never gives -0, NaN or Infinity', () => {
    expect(Object.is(roundHalfUp(-0.001, 2), 0)).toBe(true);
    expect(Object.is(roundHalfUp(-0.4, 0), 0)).toBe(true);
    expect(roundHalfUp(NaN, 2)).toBe(0);
    expect(roundHalfUp(Infinity, 2)).toBe(0);
    expect(roundHalfUp(-Infinity)).toBe(0);
  });

  it('agrees with exact decimal rounding across many two-decimal halves', () => {
    // Every x.xx5 from 0.005 to 99.995: all are ties in decimal, many are
    // just below the tie in binary.
    for (let k = 0; k < 10000; k++) {
      const text = `${Math.floor(k / 100)}.${String(k % 100).padStart(2, '0')}5`;
      const expected = Number(`${Math.floor(k / 100)}.${String(k % 100).padStart(2, '0')}`) + 0.01;
      expect(roundHalfUp(Number(text), 2)).toBeCloseTo(expected, 10);
    }
  });
});

describe('number forms', () => {
  it.each([
    [100, '100'],
    [304.8, '304.8'],
    [0.74, '0.74'],
    [1e-7, '0.0000001'],
    [1.5e-7, '0.00000015'],
    [1.23e22, '12300000000000000000000'],
    [-0, '0'],
    [NaN, '0'],
  ])('plain %s → %s', (value, text) => {
    expect(formatPlain(value)).toBe(text);
  });

  it.each([
    [2265.6, 2, '2265.60'],
    [7194.495, 2, '7194.50'],
    [0.09912, 3, '0.099'],
    [20.2286, 0, '20'],
    [37.5, 0, '38'],
    [42.5, 2, '42.50'],
    [-0.001, 2, '0.00'],
    [1e22, 2, '10000000000000000000000.00'],
    [Infinity, 1, '0.0'],
  ])('fixed %s to %i → %s', (value, decimals, text) => {
    expect(formatFixed(value, decimals)).toBe(text);
  });

  it.each([
    [10000, 3, 0, `10${NBSP}000`],
    [1234, 3, 0, `1${NBSP}234`],
    [12345678.125, 3, 0, `12${NBSP}345${NBSP}678,125`],
    [9479.18, 3, 2, `9${NBSP}479,18`],
    [2843.754, 3, 2, `2${NBSP}843,754`],
    [9479.1, 3, 2, `9${NBSP}479,10`],
    [7194.4995, 3, 0, `7${NBSP}194,5`], // rounded on the decimal text, then trailing zeros dropped
    [12322.934, 0, 0, `12${NBSP}323`],
    [-0.0001, 3, 0, '0'],
    [NaN, 3, 2, '0,00'],
  ])('Ukrainian %s (max %i, min %i) → %s', (value, max, min, text) => {
    expect(formatUkrainian(value, max, min)).toBe(text);
  });

  it('writes fixed decimals as toFixed does where the binary value is exact enough', () => {
    for (let k = -20000; k <= 20000; k += 7) {
      for (const decimals of [0, 1, 2, 3, 4]) {
        const value = k / 10 ** decimals;
        expect(formatFixed(value, decimals)).toBe(value.toFixed(decimals));
      }
    }
  });

  it('writes the Ukrainian form exactly as Intl does for uk-UA', () => {
    let seed = 7;
    const random = (): number => (seed = (seed * 16807) % 2147483647) / 2147483647;
    for (let i = 0; i < 4000; i++) {
      const magnitude = 10 ** Math.floor(random() * 16 - 4);
      const value = (random() - 0.3) * magnitude;
      const max = Math.floor(random() * 5);
      const min = Math.floor(random() * (max + 1));
      const intl = new Intl.NumberFormat('uk-UA', { minimumFractionDigits: min, maximumFractionDigits: max });
      expect(formatUkrainian(value, max, min), `${value} ${min}..${max}`).toBe(intl.format(roundHalfUp(value, max)));
    }
  });

  it('defaults the Ukrainian form to at most three decimals', () => {
    expect(formatUkrainian(1.23456)).toBe('1,235');
  });

  // Sums of stored quantities and prices carry binary noise; no figure shows it.
  it.each([
    ['a balance', formatPlain(945.9999999999998, QUANTITY_DECIMALS), '946'],
    ['a balance with thousandths', formatPlain(12.3455, QUANTITY_DECIMALS), '12.346'],
    ['a quantity', formatUkrainian(0.1 + 0.2), '0,3'],
    ['money', formatMoney(917487.222), `917${NBSP}487,22`],
    ['money without cents', formatMoney(15486), `15${NBSP}486,00`],
    ['money of a sum', formatMoney(3591.699), `3${NBSP}591,70`],
    ['a field', formatEntry(0.1 + 0.2), '0,3'],
    ['a field of thousands', formatEntry(12500.5), '12500,5'],
    ['a field with a stored zero', formatEntry(0), '0'],
  ])('%s', (_what, text, expected) => {
    expect(text).toBe(expected);
  });
});

describe('dates', () => {
  const moment = new Date(2024, 2, 5, 7, 4, 9); // 5 March 2024 07:04:09 local

  it('writes day, time and clock zero-padded in local time', () => {
    expect(formatDate(moment)).toBe('05.03.2024');
    expect(formatTime(moment)).toBe('07:04');
    expect(formatClock(moment)).toBe('05.03.2024 07:04:09');
  });

  it('reads back-end texts, keeping a bare calendar date on its own day', () => {
    expect(formatDate('2024-12-31')).toBe('31.12.2024');
    expect(formatDate('2024-03-05T07:04:09')).toBe('05.03.2024');
    expect(formatTime('2024-03-05T07:04:09')).toBe('07:04');
    expect(formatDate(moment.getTime())).toBe('05.03.2024');
  });

  it.each([null, undefined, '', 'not a date', NaN])('gives an empty text for %s', (value) => {
    expect(formatDate(value)).toBe('');
    expect(formatTime(value)).toBe('');
  });
});
