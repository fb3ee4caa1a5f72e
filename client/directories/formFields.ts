import { formatEntry } from '../ui/format';
import { NUMBER_MESSAGES, numberProblem, type NumberRules } from '../ui/numberEntry';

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
  required: NUMBER_MESSAGES.required,
  email: 'Введіть адресу електронної пошти',
} as const;

/** What a number field of the forms accepts. */
export function numberRulesOf(field: BaseField & { kind: NumberKind }): NumberRules {
  return {
    whole: field.kind === 'whole',
    maxDecimals: field.kind === 'mass' ? MASS_DECIMALS : undefined,
    required: field.required === true,
  };
}

/** The text a field shows for a stored value; 0 shows as "0" so a stored zero stays visible. */
export function fieldText(value: unknown): string {
  if (value === undefined || value === null) return '';
  if (typeof value === 'number') return formatEntry(value);
  return String(value);
}

/** The message for a field that does not pass, or null. `text` is what the input shows. */
export function fieldProblem(field: FieldSpec, text: string, freeText = false): string | null {
  if (isNumberField(field)) return numberProblem(text, numberRulesOf(field));
  const blank = text.trim() === '';
  const required = field.kind === 'category' || field.kind === 'subCategory' ? freeText : field.required === true;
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
