import { formatPlain } from '../ui/format';
import { parseDecimal, parseWhole, typedDecimals } from '../ui/numberEntry';

// The directory forms are declared as lists of fields; one dialog draws and
// checks all of them. Only what the client can know is checked: required
// fields filled, numbers that are numbers (whole where the form says so) and
// e-mail addresses. The back-end validates the rest and refuses with a text.

export type Draft = Record<string, unknown>;

export interface ChoiceOption {
  readonly label: string;
  readonly value: string | number | null;
}

interface BaseField {
  readonly key: string;
  readonly label: string;
  readonly required?: boolean;
  readonly placeholder?: string;
}

export type FieldSpec =
  | (BaseField & { readonly kind: 'text' | 'email' })
  /** `mass`: a decimal with at most three decimals (kg/m²). */
  | (BaseField & { readonly kind: 'whole' | 'decimal' | 'mass' })
  | (BaseField & { readonly kind: 'choice'; readonly options: readonly ChoiceOption[] })
  /** The material's category, with its free-text mode. */
  | (BaseField & { readonly kind: 'category'; readonly choices: readonly string[] })
  /** The material's subcategory: the choices depend on the category chosen. */
  | (BaseField & { readonly kind: 'subCategory'; readonly choices: (category: string) => readonly string[] });

/** Form fields in rows; the fields of one row stand side by side. */
export type FieldRows = readonly (readonly FieldSpec[])[];

export type NumberKind = 'whole' | 'decimal' | 'mass';

export const isNumberField = (field: FieldSpec): field is BaseField & { kind: NumberKind } =>
  field.kind === 'whole' || field.kind === 'decimal' || field.kind === 'mass';

export const MASS_DECIMALS = 3;

// A practical address check: something, "@", a domain with a dot; no blanks.
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export const FIELD_MESSAGES = {
  required: 'Заповніть це поле',
  whole: 'Введіть ціле число',
  decimal: 'Введіть число',
  mass: 'Введіть число, не більше трьох знаків після коми',
  email: 'Введіть адресу електронної пошти',
} as const;

/** The text a field shows for a stored value; 0 shows as "0" so a stored zero stays visible. */
export function fieldText(value: unknown): string {
  if (value === undefined || value === null) return '';
  if (typeof value === 'number') return formatPlain(value);
  return String(value);
}

/** Reads a number field's text: the number, `empty` when blank, undefined when not a number. */
export function readNumber(kind: NumberKind, text: string): number | 'empty' | undefined {
  if (text.trim() === '') return 'empty';
  const value = kind === 'whole' ? parseWhole(text) : parseDecimal(text);
  return value === null ? undefined : value;
}

/** The message for a field that does not pass, or null. `text` is what the input shows. */
export function fieldProblem(field: FieldSpec, text: string, freeText = false): string | null {
  const blank = text.trim() === '';
  const required = field.kind === 'category' || field.kind === 'subCategory' ? freeText : field.required === true;
  if (blank) return required ? FIELD_MESSAGES.required : null;
  switch (field.kind) {
    case 'whole':
      return parseWhole(text) === null ? FIELD_MESSAGES.whole : null;
    case 'decimal':
      return parseDecimal(text) === null ? FIELD_MESSAGES.decimal : null;
    case 'mass':
      return parseDecimal(text) === null || typedDecimals(text) > MASS_DECIMALS ? FIELD_MESSAGES.mass : null;
    case 'email':
      return EMAIL.test(text) ? null : FIELD_MESSAGES.email;
    default:
      return null;
  }
}

/**
 * The entries of a drop-down for a stored value. A value the list doesn't
 * offer (an empty one included) gets an entry of its own, so the drop-down
 * shows what saving will send instead of silently showing the first entry.
 */
export function choiceEntries(options: readonly ChoiceOption[], value: ChoiceOption['value']): readonly ChoiceOption[] {
  if (options.some((option) => option.value === value)) return options;
  return value === null || value === '' ? [{ label: '', value }, ...options] : [...options, { label: String(value), value }];
}
