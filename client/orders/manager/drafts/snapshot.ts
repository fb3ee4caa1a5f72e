import { JOB_FIELDS, jobFieldEntries, newInkRow, type InkRow, type JobField, type JobFieldKind } from '../../engine';
import { formatPlain } from '../../../ui/format';
import { fitInkRows, type CalculatorForm } from '../calculatorForm';

// The calculator form as drafts keep it and a launched order carries it: a
// flat JSON object that refers to records by the decimal text of their id.
// Saving writes the fields below in this order; reading takes any JSON object
// and never throws.
//
// Snapshots written before the ink rows, the slitting flag and the include
// flags were saved lack some of what the costing reads; they are read as they
// always were: a missing, empty, zero or mistyped value falls back to the
// calculator's usual default, and what they lack stays as the form had it.
// A snapshot with its include flags has everything the costing reads and is
// read back as written, zeros included, so it costs the same once reopened.

/** What a snapshot stores: the customer, then the job's fields in the table's order. */
const SNAPSHOT_FIELDS = { selectedClient: { kind: 'text', initial: '' }, ...JOB_FIELDS } as const satisfies Record<
  string,
  JobField<unknown>
>;

export type CalculatorSnapshot = Pick<CalculatorForm, keyof typeof SNAPSHOT_FIELDS>;

const snapshotEntries = jobFieldEntries(SNAPSHOT_FIELDS);

export function buildSnapshot(form: CalculatorForm): CalculatorSnapshot {
  const snapshot: Record<string, unknown> = {};
  for (const [name] of snapshotEntries) snapshot[name] = form[name];
  snapshot.inkRows = form.inkRows.map(({ inkId, aniloxId, coverage }) => ({ inkId, aniloxId, coverage }));
  return snapshot as unknown as CalculatorSnapshot;
}

/** "100x70 (Z-2)": label length by height, then the number of lanes (not the repeat's teeth). */
export function labelFormatName(form: Pick<CalculatorForm, 'lengthRepeat' | 'heightFormat' | 'labelsAcross'>): string {
  return `${formatPlain(form.lengthRepeat)}x${formatPlain(form.heightFormat)} (Z-${formatPlain(form.labelsAcross)})`;
}

export type JsonObject = Readonly<Record<string, unknown>>;

/** The stored text as a JSON object; null when it is not JSON or not an object. */
export function parseJsonObject(text: unknown): JsonObject | null {
  if (typeof text !== 'string') return null;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as JsonObject) : null;
}

// Readers of one stored value. A number may also arrive as its decimal text.

const numberOr = (value: unknown, fallback: number): number => {
  const number = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  return Number.isFinite(number) ? number : fallback;
};

/** A number, or the fallback when it is missing, unreadable or 0. */
const nonZero = (value: unknown, fallback: number): number => numberOr(value, 0) || fallback;
const wholeNonZero = (value: unknown, fallback: number): number => Math.trunc(numberOr(value, 0)) || fallback;
const wholeOr = (value: unknown, fallback: number): number => Math.trunc(numberOr(value, fallback));
const textOf = (value: unknown): string => (typeof value === 'string' ? value : '');
const idOf = (value: unknown): string =>
  typeof value === 'string' ? value : typeof value === 'number' && Number.isFinite(value) ? String(value) : '';

function inkRowOf(value: unknown): InkRow {
  if (typeof value !== 'object' || value === null) return newInkRow();
  const row = value as JsonObject;
  const coverage = Math.trunc(numberOr(row.coverage, 0));
  return { inkId: idOf(row.inkId), aniloxId: idOf(row.aniloxId), coverage: coverage > 0 ? coverage : 50 };
}

const inkRowsOf = (value: unknown): InkRow[] => (Array.isArray(value) ? value.map(inkRowOf) : []);

/** Written with everything the costing reads (see above). */
export const isWholeSnapshot = (s: JsonObject): boolean => typeof s.IncInks === 'boolean';

type Reader = (value: unknown, initial: never) => unknown;

/** A snapshot with its include flags is read as written, zeros included. */
const AS_WRITTEN: Record<JobFieldKind, Reader> = {
  text: (value, initial: string) => textOf(value) || initial,
  id: idOf,
  // Only a flag never written takes its default: a draft without the new-die flag predates it.
  flag: (value, initial: boolean) => (value === undefined ? initial : value === true),
  number: numberOr,
  whole: wholeOr,
  count: (value, initial: number) => Math.max(0, wholeOr(value, initial)),
  inkRows: inkRowsOf,
};

/** An older snapshot wrote 0 where nothing was set. */
const ZERO_AS_UNSET: Record<JobFieldKind, Reader> = {
  ...AS_WRITTEN,
  number: nonZero,
  whole: wholeNonZero,
  count: (value, initial: number) => Math.max(0, wholeNonZero(value, initial)) || initial,
};

/**
 * The form with a snapshot's values. Everything the snapshot does not carry
 * (shipping date, unit price, pricing mode, and for an older snapshot the
 * ink rows, include and slitting flags) stays as it was.
 */
export function applySnapshot(form: CalculatorForm, s: JsonObject): CalculatorForm {
  const whole = isWholeSnapshot(s);
  const read = whole ? AS_WRITTEN : ZERO_AS_UNSET;
  const next: Record<string, unknown> = { ...form };
  for (const [name, field] of snapshotEntries) {
    if (!whole && field.recent) continue;
    // The flags that came with the whole snapshot are off only where written off.
    next[name] = field.recent && field.kind === 'flag' ? s[name] !== false : read[field.kind](s[name], field.initial as never);
  }
  const applied = next as unknown as CalculatorForm;
  return whole ? { ...applied, inkRows: fitInkRows(applied.inkRows, applied.colorsCount, applied.colorsCount) } : applied;
}

/**
 * A template's snapshot: a draft's fields plus the material width field and
 * the ink rows, which templates carry. `colourLimit` is the press's number of
 * printing sections.
 */
export function applyTemplateSnapshot(form: CalculatorForm, s: JsonObject, colourLimit: number): CalculatorForm {
  const next = applySnapshot(form, s);
  return {
    ...next,
    materialWebWidth: nonZero(s.materialWebWidth, 0),
    inkRows: fitInkRows(inkRowsOf(s.inkRows), next.colorsCount, colourLimit),
  };
}

/**
 * A form filled from stored parameters. `asSaved` says the parameters carried
 * everything the costing reads, their plate count included: the colour count
 * rule may then only hold the press's limit, not raise the plates.
 */
export interface LoadedForm {
  readonly form: CalculatorForm;
  readonly asSaved: boolean;
}

/** A draft's stored text loaded into the form; null when the text cannot be read. */
export function loadDraft(form: CalculatorForm, jsonData: unknown): LoadedForm | null {
  const snapshot = parseJsonObject(jsonData);
  return snapshot ? { form: applySnapshot(form, snapshot), asSaved: isWholeSnapshot(snapshot) } : null;
}
