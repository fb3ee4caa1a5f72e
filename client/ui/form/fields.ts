import { formatEntry } from '../format';
import { NUMBER_MESSAGES, numberProblem, type NumberRules } from '../numberEntry';

// Every form of the client is declared as a list of fields, and one `Field`
// draws each of them. Only what the client can know is checked: required
// fields filled, numbers that are numbers (whole where the form says so,
// inside the bounds it gives) and e-mail addresses. The back-end validates
// the rest and refuses with a text.

export type Draft = Record<string, unknown>;

export interface ChoiceOption {
  readonly label: string;
  readonly value: string | number | null;
}

/** The texts of a drop-down that can be left for typing a new name. */
export interface ChooseOrTypeTexts {
  /** The entry of no choice. */
  readonly none: string;
  /** The entry that switches to typing. */
  readonly create: string;
  readonly placeholder: string;
}

interface BaseField {
  readonly key: string;
  readonly label: string;
  readonly required?: boolean;
  readonly placeholder?: string;
  readonly autoFocus?: boolean;
  /** Spans the whole row of a two-column form. */
  readonly wide?: boolean;
}

export type NumberKind = 'whole' | 'decimal' | 'mass';

export interface NumberFieldSpec extends BaseField {
  readonly kind: NumberKind;
  readonly min?: number;
  readonly max?: number;
  /** Shown beside the field, e.g. the unit. */
  readonly adornment?: string;
  readonly readOnly?: boolean;
}

export type FieldSpec =
  | (BaseField & { readonly kind: 'text' | 'email' | 'date'; readonly mono?: boolean })
  | (BaseField & { readonly kind: 'multiline'; readonly rows: number })
  /** `mass`: a decimal with at most three decimals (kg/m²). */
  | NumberFieldSpec
  | (BaseField & { readonly kind: 'choice'; readonly options: readonly ChoiceOption[] })
  /**
   * A drop-down of known names with a way out into typing a new one; typed,
   * the name is required. The choices may depend on the rest of the form.
   */
  | (BaseField & {
      readonly kind: 'chooseOrType';
      readonly texts: ChooseOrTypeTexts;
      readonly choices: readonly string[] | ((draft: Draft) => readonly string[]);
      /** The value of the entry of no choice; empty unless given. */
      readonly noneValue?: string;
      /** Going back from typing selects the first choice rather than none. */
      readonly backToFirst?: boolean;
    });

export type ChooseOrTypeSpec = Extract<FieldSpec, { kind: 'chooseOrType' }>;

/** Form fields in rows; the fields of one row stand side by side. */
export type FieldRows = readonly (readonly FieldSpec[])[];

export const isNumberField = (field: FieldSpec): field is NumberFieldSpec =>
  field.kind === 'whole' || field.kind === 'decimal' || field.kind === 'mass';

export const MASS_DECIMALS = 3;

// A practical address check: something, "@", a domain with a dot; no blanks.
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export const FIELD_MESSAGES = {
  required: NUMBER_MESSAGES.required,
  email: 'Введіть адресу електронної пошти',
} as const;

/** What a number field of the forms accepts. */
export function numberRulesOf(field: NumberFieldSpec): NumberRules {
  return {
    whole: field.kind === 'whole',
    maxDecimals: field.kind === 'mass' ? MASS_DECIMALS : undefined,
    required: field.required === true,
    min: field.min,
    max: field.max,
  };
}

export const choicesOf = (field: ChooseOrTypeSpec, draft: Draft): readonly string[] =>
  typeof field.choices === 'function' ? field.choices(draft) : field.choices;

/** The value a choose-or-type field takes on going back from typing to the list. */
export const backToListValue = (field: ChooseOrTypeSpec, draft: Draft): string =>
  field.backToFirst ? (choicesOf(field, draft)[0] ?? '') : (field.noneValue ?? '');

/** The text a field shows for a stored value; 0 shows as "0" so a stored zero stays visible. */
export function fieldText(value: unknown): string {
  if (value === undefined || value === null) return '';
  if (typeof value === 'number') return formatEntry(value);
  return String(value);
}

/**
 * The message for a field that does not pass, or null. `text` is what the
 * input shows; `typing` says a choose-or-type field is being typed.
 */
export function fieldProblem(field: FieldSpec, text: string, typing = false): string | null {
  if (isNumberField(field)) return numberProblem(text, numberRulesOf(field));
  const blank = text.trim() === '';
  const required = field.kind === 'chooseOrType' ? typing : field.required === true;
  if (blank) return required ? FIELD_MESSAGES.required : null;
  return field.kind === 'email' && !EMAIL.test(text) ? FIELD_MESSAGES.email : null;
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
