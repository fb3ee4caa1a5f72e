// The client's one home for number and date texts. Pure: no React, no DOM.
//
// Every number form treats a value that is not a finite number as 0, so no
// screen or calculation text can ever read "NaN" or "Infinity".
//
// Rounding is decimal: a number is rounded as its shortest decimal text reads
// (7194.495 → 7194.50), not as its binary approximation (7194.49499…), which
// is what Math.round(x * 100) / 100 and toFixed would see.

const finite = (value: number): number => (Number.isFinite(value) ? value : 0);

/** The exact digits of |value| with the position of the decimal point. */
interface DecimalDigits {
  digits: string;
  /** Number of digits before the decimal point; may be ≤ 0 or exceed digits.length. */
  point: number;
}

function decimalDigits(magnitude: number): DecimalDigits {
  const text = String(magnitude);
  const e = text.indexOf('e');
  const mantissa = e < 0 ? text : text.slice(0, e);
  const exponent = e < 0 ? 0 : Number(text.slice(e + 1));
  const dot = mantissa.indexOf('.');
  return {
    digits: dot < 0 ? mantissa : mantissa.slice(0, dot) + mantissa.slice(dot + 1),
    point: (dot < 0 ? mantissa.length : dot) + exponent,
  };
}

/** Shortest decimal text without exponent notation: 1e-7 → "0.0000001". */
function expandedText(value: number): string {
  const text = String(value);
  if (text.indexOf('e') < 0) return text;
  const { digits, point } = decimalDigits(Math.abs(value));
  const sign = value < 0 ? '-' : '';
  if (point <= 0) return `${sign}0.${'0'.repeat(-point)}${digits}`;
  if (point >= digits.length) return sign + digits + '0'.repeat(point - digits.length);
  return `${sign}${digits.slice(0, point)}.${digits.slice(point)}`;
}

// Exact rounding on the decimal text, used near a tie and for huge values.
function roundOnText(value: number, decimals: number): number {
  const { digits, point } = decimalDigits(Math.abs(value));
  const keep = point + decimals;
  if (keep >= digits.length) return value;
  if (keep < 0) return 0;
  const first = digits.charCodeAt(keep) - 48;
  const restNonZero = /[1-9]/.test(digits.slice(keep + 1));
  // Half upwards: a tie goes up for positive numbers and towards zero for negative ones.
  const up = value > 0 ? first >= 5 : first > 5 || (first === 5 && restNonZero);
  let kept = BigInt(digits.slice(0, keep) || '0');
  if (up) kept += 1n;
  const magnitude = Number(`${kept}e-${decimals}`);
  return (value < 0 ? -magnitude : magnitude) + 0;
}

const powersOfTen = [1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10];
const FAST_LIMIT = 2 ** 52;

/**
 * Rounds half upwards at the given decimal, on the number's shortest decimal
 * text. The result is the double nearest to the rounded decimal, so it can
 * enter further arithmetic directly.
 */
export function roundHalfUp(value: number, decimals = 0): number {
  // An unknown scale or a non-finite value makes `scaled` NaN or infinite,
  // which fails the fast test; they are told apart only after it.
  const scale = powersOfTen[decimals];
  const scaled = value * scale;
  if (Math.abs(scaled) < FAST_LIMIT) {
    // The scaled product is within a few ulps of the exact decimal: only
    // when it lies that close to a half is the slow exact path needed.
    const fraction = scaled - Math.floor(scaled);
    if (Math.abs(fraction - 0.5) > Math.abs(scaled) * 4e-15) {
      return Math.floor(scaled + 0.5) / scale + 0;
    }
  }
  if (!Number.isFinite(value)) return 0;
  return roundOnText(value, decimals);
}

/**
 * The number's shortest decimal text with a point: 0.74 → "0.74", 100 → "100".
 * With `maxDecimals` it is rounded there first, which drops the binary noise
 * of sums and differences (945.9999999999998 → "946" at 3).
 */
export function formatPlain(value: number, maxDecimals?: number): string {
  const shown = maxDecimals === undefined ? finite(value) : roundHalfUp(value, maxDecimals);
  return expandedText(shown + 0);
}

/**
 * Stock quantities are kept to thousandths (the least a write-off takes), so
 * a figure never shows more: in any unit, 3 decimals are all a quantity needs.
 */
export const QUANTITY_DECIMALS = 3;

/** Decimals a number field shows: beyond them a typed or stored value carries only noise. */
const ENTRY_DECIMALS = 6;

/**
 * The text a number field shows for a value: its shortest decimal text with a
 * decimal comma and no digit groups, so it reads as typed and can be edited
 * and read back as it stands.
 */
export function formatEntry(value: number): string {
  return formatPlain(value, ENTRY_DECIMALS).replace('.', ',');
}

/** Exactly `decimals` decimals with a point, rounded half upwards: 2265.6 → "2265.60". */
export function formatFixed(value: number, decimals: number): string {
  const rounded = roundHalfUp(value, decimals);
  const sign = rounded < 0 ? '-' : '';
  const scale = powersOfTen[decimals];
  const units = scale === undefined ? Infinity : Math.round(Math.abs(rounded) * scale);
  if (units < FAST_LIMIT) {
    // Whole hundredths (or thousandths…) written out: far quicker than toFixed.
    let digits = String(units);
    if (decimals === 0) return sign + digits;
    if (digits.length <= decimals) digits = '0'.repeat(decimals + 1 - digits.length) + digits;
    const point = digits.length - decimals;
    return `${sign}${digits.slice(0, point)}.${digits.slice(point)}`;
  }
  // toFixed switches to exponent notation from 1e21; such values are whole.
  if (Math.abs(rounded) >= 1e21) {
    const whole = BigInt(rounded).toString();
    return decimals > 0 ? `${whole}.${'0'.repeat(decimals)}` : whole;
  }
  return rounded.toFixed(decimals);
}

const ukrainianFormats = new Map<string, Intl.NumberFormat>();

function ukrainianFormat(minDecimals: number, maxDecimals: number): Intl.NumberFormat {
  const key = `${minDecimals}:${maxDecimals}`;
  let format = ukrainianFormats.get(key);
  if (!format) {
    format = new Intl.NumberFormat('uk-UA', {
      minimumFractionDigits: minDecimals,
      maximumFractionDigits: maxDecimals,
    });
    ukrainianFormats.set(key, format);
  }
  return format;
}

// The option sets the screens use most, ready before the first call.
for (const [min, max] of [
  [0, 3],
  [2, 3],
  [0, 0],
  [2, 2],
])
  ukrainianFormat(min, max);

const NBSP = '\u00a0';

/** "1234567" → "1 234 567", groups of three separated by U+00A0. */
function groupThousands(digits: string): string {
  let first = digits.length % 3;
  if (first === 0) first = 3;
  let text = digits.slice(0, first);
  for (let i = first; i < digits.length; i += 3) text += NBSP + digits.slice(i, i + 3);
  return text;
}

/**
 * The Ukrainian form of Intl.NumberFormat('uk-UA'): digit groups separated by
 * U+00A0, decimal comma, at most `maxDecimals` (3 unless told otherwise) and
 * at least `minDecimals`. The value is rounded half upwards first, so the text
 * agrees with roundHalfUp.
 */
export function formatUkrainian(value: number, maxDecimals = 3, minDecimals = 0): string {
  const min = Math.min(minDecimals, maxDecimals);
  const rounded = roundHalfUp(value, maxDecimals);
  const scale = powersOfTen[maxDecimals];
  const units = scale === undefined ? Infinity : Math.round(Math.abs(rounded) * scale);
  if (units >= FAST_LIMIT) return ukrainianFormat(min, maxDecimals).format(rounded);
  // The calculator writes several of these per keystroke; composing the text
  // directly is several times quicker than Intl and gives the same characters.
  const digits = String(units).padStart(maxDecimals + 1, '0');
  const point = digits.length - maxDecimals;
  let end = digits.length;
  while (end > point + min && digits.charCodeAt(end - 1) === 48) end--;
  const text =
    end > point ? `${groupThousands(digits.slice(0, point))},${digits.slice(point, end)}` : groupThousands(digits.slice(0, point));
  return rounded < 0 ? `-${text}` : text;
}

/** Money: the Ukrainian form with exactly two decimals, 917487.222 → "917 487,22". */
export function formatMoney(value: number): string {
  return formatUkrainian(value, 2, 2);
}

const pad2 = (n: number): string => (n < 10 ? `0${n}` : String(n));

const DATE_ONLY = /^(\d{4})-(\d{2})-(\d{2})$/;

/** A date value as the back-end or a screen holds it; null or invalid reads as none. */
export type DateInput = Date | string | number | null | undefined;

function toDate(value: DateInput): Date | null {
  if (value === null || value === undefined || value === '') return null;
  if (typeof value === 'string') {
    // A bare calendar date names a day, not a moment: read it in local time so
    // that no time zone moves it to the day before.
    const day = DATE_ONLY.exec(value);
    if (day) return new Date(Number(day[1]), Number(day[2]) - 1, Number(day[3]));
  }
  const date = value instanceof Date ? value : new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** DD.MM.YYYY in local time; "" when there is no valid date. */
export function formatDate(value: DateInput): string {
  const date = toDate(value);
  if (!date) return '';
  return `${pad2(date.getDate())}.${pad2(date.getMonth() + 1)}.${String(date.getFullYear()).padStart(4, '0')}`;
}

/** HH:MM in local time; "" when there is no valid date. */
export function formatTime(value: DateInput): string {
  const date = toDate(value);
  if (!date) return '';
  return `${pad2(date.getHours())}:${pad2(date.getMinutes())}`;
}

/** The header clock: DD.MM.YYYY HH:MM:SS in local time. */
export function formatClock(value: Date): string {
  const date = toDate(value);
  if (!date) return '';
  return `${formatDate(date)} ${formatTime(date)}:${pad2(date.getSeconds())}`;
}
