import { formatMoney, formatPlain, formatUkrainian } from './format';

// How the tables write their values. Texts from the back-end are
// rendered as React text, never as markup.

export const DASH = '—';

export function isBlank(value: unknown): boolean {
  return value === undefined || value === null || value === '';
}

export function textOrDash(value: unknown): string {
  return isBlank(value) ? DASH : String(value);
}

/** A number as stored (point, no digit groups), or its text when the back-end sent something else. */
export function plain(value: unknown): string {
  if (typeof value === 'number') return formatPlain(value);
  return isBlank(value) ? '' : String(value);
}

/** A number in the Ukrainian form, or its text when the back-end sent something else. */
export function figure(value: unknown): string {
  if (typeof value === 'number') return formatUkrainian(value);
  return isBlank(value) ? '' : String(value);
}

/** An amount of money followed by its unit; "—" when empty or 0. */
export function moneyOrDash(value: unknown, unit: string): string {
  if (isBlank(value) || value === 0) return DASH;
  return `${typeof value === 'number' ? formatMoney(value) : String(value)} ${unit}`;
}

/** Mass per area is always written with three decimals. */
export function massOrDash(value: unknown): string {
  return typeof value === 'number' && value !== 0 ? `${formatUkrainian(value, 3, 3)} кг/м²` : DASH;
}
