import { formatUkrainian } from './format';

// The one rule by which every number field reads what people type. A decimal
// comma and a decimal point both work, since Ukrainian keyboards and habits
// give the comma; blanks around the number are ignored, and so are the
// blanks that group digits by three ("1 250,5", also with U+00A0 or U+202F as
// the figures of this client are written). Anything else is not one number
// and is refused, never guessed at: letters, a second separator ("1,2,3",
// "1.250,5") or blanks that do not group by three ("12 5" may be two numbers).

/** What a field's text reads as. */
export type NumberReading =
  | { readonly kind: 'empty' }
  | { readonly kind: 'number'; readonly value: number }
  /** Not one number; `unfinished` when it may still become one (a sign or separator alone). */
  | { readonly kind: 'invalid'; readonly unfinished: boolean };

const GROUP_BLANK = /[ \u00a0\u202f]/;
const NUMBER = /^[+-]?(?:\d{1,3}(?:[ \u00a0\u202f]\d{3})+|\d+)?(?:[.,]\d*)?$/;
const UNFINISHED = /^[+-]?[.,]?$/;

export function readNumber(text: string): NumberReading {
  // The minus sign (U+2212) of typeset figures counts as the hyphen-minus.
  const trimmed = text.trim().replace('\u2212', '-');
  if (trimmed === '') return { kind: 'empty' };
  if (!NUMBER.test(trimmed) || !/\d/.test(trimmed)) return { kind: 'invalid', unfinished: UNFINISHED.test(trimmed) };
  const value = Number(trimmed.replace(new RegExp(GROUP_BLANK.source, 'g'), '').replace(',', '.'));
  return Number.isFinite(value) ? { kind: 'number', value: value + 0 } : { kind: 'invalid', unfinished: false };
}

/** A number, or null when the text is empty or not one number. */
export function parseDecimal(text: string): number | null {
  const reading = readNumber(text);
  return reading.kind === 'number' ? reading.value : null;
}

/** A whole number, or null when the text is not one. "00125" and "1 000" read as whole; "4." and "4,5" do not. */
export function parseWhole(text: string): number | null {
  const value = parseDecimal(text);
  return value !== null && Number.isInteger(value) && !/[.,]/.test(text) ? value : null;
}

/** How many decimals a typed number carries ("1,250" → 3). */
export function typedDecimals(text: string): number {
  const match = /[.,](\d*)$/.exec(text.trim());
  return match ? match[1].length : 0;
}

/** What a number field accepts besides being one number. */
export interface NumberRules {
  /** A whole number only. */
  readonly whole?: boolean;
  readonly min?: number;
  readonly max?: number;
  /** At most this many decimals (e.g. a mass per area in kg/m²). */
  readonly maxDecimals?: number;
  /** Empty is refused. */
  readonly required?: boolean;
}

export const NUMBER_MESSAGES = {
  required: 'Заповніть це поле',
  notANumber: 'Введіть число, наприклад 12,5',
  notWhole: 'Введіть ціле число',
  tooManyDecimals: (decimals: number) => `Введіть число, не більше ${decimals} знаків після коми`,
  belowMin: (min: number) => `Значення має бути не менше ${formatUkrainian(min, 6)}`,
  aboveMax: (max: number) => `Значення має бути не більше ${formatUkrainian(max, 6)}`,
} as const;

/** Why a field's text is refused, or null when it is accepted. An empty text is accepted unless required. */
export function numberProblem(text: string, rules: NumberRules = {}): string | null {
  const reading = readNumber(text);
  if (reading.kind === 'empty') return rules.required ? NUMBER_MESSAGES.required : null;
  if (reading.kind === 'invalid') return rules.whole ? NUMBER_MESSAGES.notWhole : NUMBER_MESSAGES.notANumber;
  if (rules.whole && parseWhole(text) === null) return NUMBER_MESSAGES.notWhole;
  if (rules.maxDecimals !== undefined && typedDecimals(text) > rules.maxDecimals) return NUMBER_MESSAGES.tooManyDecimals(rules.maxDecimals);
  if (rules.min !== undefined && reading.value < rules.min) return NUMBER_MESSAGES.belowMin(rules.min);
  if (rules.max !== undefined && reading.value > rules.max) return NUMBER_MESSAGES.aboveMax(rules.max);
  return null;
}

/**
 * Whether a problem is worth telling while the text is still being typed:
 * text that is not a number is, at once; a number outside the bounds or an
 * empty required field only once the field was left or the form sent, so
 * typing "0,5" does not flash a message at "0".
 */
export function refusedWhileTyping(text: string, rules: NumberRules = {}): boolean {
  const reading = readNumber(text);
  if (reading.kind === 'invalid') return !reading.unfinished;
  return reading.kind === 'number' && rules.whole === true && parseWhole(text) === null && !/[.,]$/.test(text.trim());
}
