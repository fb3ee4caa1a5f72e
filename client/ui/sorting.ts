// Ordering of a sortable table. Values are compared the way people read them
// on the plant's lists: numbers and numeric texts by value (so "0042" equals
// 42), everything else as lower-cased text, a missing value as the empty
// text. The keys are worked out once per row, not per comparison, so sorting
// two thousand rows stays well within a frame.

export type SortDirection = 'asc' | 'desc';

export interface SortState<K extends string = string> {
  readonly key: K | null;
  readonly direction: SortDirection;
}

interface SortValue {
  /** The value as a number when it is one or a non-empty numeric text. */
  readonly number: number | null;
  readonly text: string;
}

export function sortValueOf(value: unknown): SortValue {
  if (value === undefined || value === null) return { number: null, text: '' };
  if (typeof value === 'number') return { number: value, text: String(value).toLowerCase() };
  const text = String(value);
  const number = text === '' ? NaN : Number(text);
  return { number: Number.isNaN(number) ? null : number, text: text.toLowerCase() };
}

export function compareSortValues(a: SortValue, b: SortValue): number {
  if (a.number !== null && b.number !== null) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
  // Code unit by code unit, not by locale: the order must not depend on the machine.
  return a.text < b.text ? -1 : a.text > b.text ? 1 : 0;
}

/** The two raw values compared as the table compares them. */
export function compareRowValues(a: unknown, b: unknown): number {
  return compareSortValues(sortValueOf(a), sortValueOf(b));
}

/**
 * The rows sorted by one field; a new array. Equal values keep their list
 * order in both directions (descending negates the comparison instead of
 * reversing the result).
 */
export function sortRows<T>(rows: readonly T[], key: keyof T & string, direction: SortDirection): T[] {
  const keyed = rows.map((row, index) => ({ row, index, value: sortValueOf(row[key]) }));
  const sign = direction === 'asc' ? 1 : -1;
  keyed.sort((a, b) => sign * compareSortValues(a.value, b.value) || a.index - b.index);
  return keyed.map((entry) => entry.row);
}

/** A click on a sortable header: the current key flips, another key starts ascending. */
export function nextSort<K extends string>(current: SortState<K>, clicked: K): SortState<K> {
  if (current.key === clicked) return { key: clicked, direction: current.direction === 'asc' ? 'desc' : 'asc' };
  return { key: clicked, direction: 'asc' };
}
