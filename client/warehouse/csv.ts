import { formatFixed } from '../ui/format';

// CSV for spreadsheets set to the Ukrainian locale: a byte-order mark so the
// Cyrillic is read as UTF-8, ";" between fields (the comma is the decimal
// sign there), decimal commas and no digit grouping so numbers stay numbers.

const BYTE_ORDER_MARK = '\uFEFF';

/** A number with exactly `decimals` decimals and a decimal comma: 1234.5 → "1234,50". */
export function csvNumber(value: number, decimals: number): string {
  return formatFixed(value, decimals).replace('.', ',');
}

/** A field as written: quoted, with its quotes doubled, when it holds ";", a quote or a line break. */
export function csvField(text: string): string {
  return /[;"\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

/** The whole file: the byte-order mark, then one line per row ending in CR LF. */
export function csvText(rows: readonly (readonly string[])[]): string {
  return BYTE_ORDER_MARK + rows.map((row) => row.map(csvField).join(';') + '\r\n').join('');
}
