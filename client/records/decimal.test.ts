import { describe, expect, it } from 'vitest';
import { decimal, roundedQuotient, toNumber, wholeUnlessNearHalf } from './decimal';

describe('exact rounding', () => {
  it.each([
    // [a, b, decimals, a ÷ b rounded half upwards]
    [5, 2, 0, 3],
    [2.5, 1, 0, 3],
    [-2.5, 1, 0, -2],
    [-5, 2, 0, -2], // a negative half goes up, towards zero
    [5, -2, 0, -2],
    [-7, 4, 0, -2], // −1.75
    [2, 3, 4, 0.6667],
    [-2, 3, 4, -0.6667],
    [45122.47035, 1, 4, 45122.4704],
    [135369.41105, 3, 4, 45123.137], // 45 123.13701666…
    [-0.00005, 1, 4, 0],
    [0, 7, 2, 0],
    [14.475, 5, 2, 2.9], // 2.895
  ])('%s ÷ %s at %i decimals → %s', (a, b, decimals, expected) => {
    expect(toNumber(roundedQuotient(decimal(a), b, decimals))).toBe(expected);
  });

  it.each([
    // [approximation, margin, whole or null]
    [2.4, 1e-9, 2],
    [2.5000001, 1e-9, 3],
    [2.4999999999999996, 1e-12, null], // may be an exact 2.5: the decimals decide
    [-2.5000001, 1e-9, -3],
    [NaN, 1e-9, null],
  ])('rounds %s in binary when it is more than %s from a half: %s', (approximate, margin, expected) => {
    expect(wholeUnlessNearHalf(approximate, margin)).toBe(expected);
  });

  it('reads a number as its shortest decimal text and a non-finite one as 0', () => {
    expect(decimal(20.7).plus(2.7).times(3).minus(2.7).plus(15).toString()).toBe('82.5');
    expect([NaN, Infinity, -Infinity].map((value) => toNumber(decimal(value)))).toEqual([0, 0, 0]);
    expect(Object.is(toNumber(decimal(-0)), 0)).toBe(true);
  });
});
