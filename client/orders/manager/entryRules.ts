import { parseDecimal } from '../../ui/numberEntry';

// What a typed value becomes in each number field of the calculator and the
// customer dialog. The field itself refuses a text that is not one number,
// and a fraction where a whole number is asked, before a rule sees it; the
// rules read what is left, an emptied field included.

const decimalOrNull = (text: string): number | null => {
  const value = parseDecimal(text);
  return value === null || !Number.isFinite(value) ? null : value;
};
const wholeOrNull = (text: string): number | null => {
  const value = decimalOrNull(text);
  return value === null ? null : Math.trunc(value) + 0;
};
/** Empty and 0 give the field's default; anything else at least `min`. */
const wholeWithDefault = (fallback: number, min: number) => (text: string) => {
  const value = wholeOrNull(text);
  return !value ? fallback : Math.max(min, value);
};

export const ENTRY_RULES = {
  /** Run length, colours and plates. */
  count: (text: string) => Math.max(0, wholeOrNull(text) ?? 0),
  inkCoverage: wholeWithDefault(50, 1),
  labelsPerRoll: wholeWithDefault(1000, 1),
  tubePrice: (text: string) => decimalOrNull(text) || 70,
  /** Label sizes and gaps, mm. */
  size: (text: string) => decimalOrNull(text) ?? 0,
  lanes: (text: string) => Math.max(1, wholeOrNull(text) ?? 1),
  materialWidth: (text: string) => wholeOrNull(text) ?? 0,
  screenCoverage: wholeWithDefault(20, 1),
  markup: (text: string) => decimalOrNull(text) ?? 0,
  unitPrice: (text: string) => decimalOrNull(text) ?? 0,
  clientCode: (text: string) => wholeOrNull(text) ?? 0,
} as const;

export type EntryRule = keyof typeof ENTRY_RULES;

/** The fields that take whole numbers only. */
export const WHOLE_ENTRIES: ReadonlySet<EntryRule> = new Set<EntryRule>([
  'count',
  'inkCoverage',
  'labelsPerRoll',
  'lanes',
  'materialWidth',
  'screenCoverage',
  'clientCode',
]);
