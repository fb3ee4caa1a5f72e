import { describe, expect, it } from 'vitest';
import { compareRowValues, nextSort, sortRows } from './sorting';

describe('table order', () => {
  it.each([
    [104, 88, 1],
    ['0042', 42, 0],
    ['0042', '42', 0],
    ['10', '9', 1], // numeric texts compare as numbers, not as texts
    ['', 0, -1], // a pair with an empty value compares as texts
    [null, 'a', -1],
    [undefined, '', 0],
    ['Z88', 'z88', 0],
    ['b', 'A', 1],
    ['HAS_IMAGE', null, 1],
  ])('compares %j with %j as %d', (a, b, expected) => {
    expect(Math.sign(compareRowValues(a, b))).toBe(expected);
  });

  it('puts the empty Z first ascending, then by number', () => {
    const rows = [
      { id: 1, z: 104 },
      { id: 2, z: 88 },
      { id: 3, z: null },
    ];
    expect(sortRows(rows, 'z', 'asc').map((r) => r.id)).toEqual([3, 2, 1]);
    expect(sortRows(rows, 'z', 'desc').map((r) => r.id)).toEqual([1, 2, 3]);
  });

  it('keeps list order for equal values in both directions', () => {
    const rows = [
      { id: 1, name: 'b' },
      { id: 2, name: 'a' },
      { id: 3, name: 'B' },
      { id: 4, name: 'a' },
    ];
    expect(sortRows(rows, 'name', 'asc').map((r) => r.id)).toEqual([2, 4, 1, 3]);
    expect(sortRows(rows, 'name', 'desc').map((r) => r.id)).toEqual([1, 3, 2, 4]);
    expect(rows.map((r) => r.id)).toEqual([1, 2, 3, 4]); // the list itself is left alone
  });

  it('flips the current key and starts another ascending', () => {
    expect(nextSort({ key: 'name', direction: 'desc' }, 'name')).toEqual({ key: 'name', direction: 'asc' });
    expect(nextSort({ key: 'name', direction: 'asc' }, 'name')).toEqual({ key: 'name', direction: 'desc' });
    expect(nextSort({ key: 'name', direction: 'desc' }, 'z')).toEqual({ key: 'z', direction: 'asc' });
  });
});
