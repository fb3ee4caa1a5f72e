import { decimal, toNumber } from '../../../records/decimal';
import { parseDecimal, parseWhole } from '../../../ui/numberEntry';
import { roundHalfUp } from '../../../ui/format';
import { unitPriceFromMarkup } from '../../engine';
import type { AppliedRow, CalculatorForm } from '../calculatorForm';

// The run-length price matrix: eight run lengths, each with a markup and a
// wished unit price. Entries are keyed by run length, so two rows showing the
// same run length share one entry, and editing a run length moves its entry
// to the new key. All figures follow from the cost price at each run length.

/** The cost price at a run length (the engine's quick subtotal over the form). */
export type CostAt = (quantity: number) => number;

export interface MatrixEntry {
  /** Percent on the cost price. */
  readonly markup: number;
  /** The wished unit price, hryvnias per label. */
  readonly unitPrice: number;
}

export interface MatrixState {
  readonly runLengths: readonly number[];
  readonly entries: ReadonlyMap<number, MatrixEntry>;
}

export const DEFAULT_RUN_LENGTHS: readonly number[] = [10000, 25000, 50000, 100000, 150000, 250000, 500000, 1000000];

/** The matrix needs a label size and a repeat; without them every cost is 0. */
export const canOpenPriceMatrix = (form: Pick<CalculatorForm, 'lengthRepeat' | 'heightFormat' | 'selectedRaportId'>): boolean =>
  form.lengthRepeat > 0 && form.heightFormat > 0 && form.selectedRaportId !== '';

const entryAt = (quantity: number, markup: number, costAt: CostAt): MatrixEntry => ({
  markup,
  unitPrice: unitPriceFromMarkup(costAt(quantity), quantity, markup),
});

/** A fresh matrix: the default run lengths, each at the form's markup. */
export function openMatrix(formMarkup: number, costAt: CostAt): MatrixState {
  const entries = new Map<number, MatrixEntry>();
  for (const quantity of DEFAULT_RUN_LENGTHS) entries.set(quantity, entryAt(quantity, formMarkup, costAt));
  return { runLengths: DEFAULT_RUN_LENGTHS, entries };
}

/** A run length's entry; one without is read at the form's markup and no unit price. */
export const entryOf = (state: MatrixState, quantity: number, formMarkup: number): MatrixEntry =>
  state.entries.get(quantity) ?? { markup: formMarkup, unitPrice: 0 };

/** A typed run length: empty or unreadable is 0, below 0 is 0. */
export function runLengthEntry(typed: string): number {
  const whole = parseWhole(typed) ?? Math.trunc(parseDecimal(typed) ?? 0);
  return Math.max(0, whole);
}

/** A typed markup or price: empty or unreadable is 0. */
export const decimalEntry = (typed: string): number => parseDecimal(typed) ?? 0;

/** Row `index` gets a new run length; its entry moves there with its markup and a unit price worked out anew. */
export function editRunLength(state: MatrixState, index: number, typed: string, formMarkup: number, costAt: CostAt): MatrixState {
  const old = state.runLengths[index];
  const quantity = runLengthEntry(typed);
  const entries = new Map(state.entries);
  const markup = entries.get(old)?.markup ?? formMarkup;
  if (quantity !== old) entries.delete(old);
  entries.set(quantity, entryAt(quantity, markup, costAt));
  const runLengths = state.runLengths.map((q, i) => (i === index ? quantity : q));
  return { runLengths, entries };
}

/** A markup typed in the first table; the unit price follows from it. */
export function editMarkup(state: MatrixState, quantity: number, typed: string, costAt: CostAt): MatrixState {
  const entries = new Map(state.entries);
  entries.set(quantity, entryAt(quantity, decimalEntry(typed), costAt));
  return { ...state, entries };
}

/** A unit price typed in the second table; the markup it gives is kept to 2 decimals. */
export function editUnitPrice(state: MatrixState, quantity: number, typed: string, costAt: CostAt): MatrixState {
  const unitPrice = decimalEntry(typed);
  const cost = costAt(quantity);
  const markup = cost === 0 ? 0 : roundHalfUp(realMarkup(unitPrice, quantity, cost), 2);
  const entries = new Map(state.entries);
  entries.set(quantity, { markup, unitPrice });
  return { ...state, entries };
}

/** (p × q − C) ÷ C × 100; 0 without a cost. */
export function realMarkup(unitPrice: number, quantity: number, cost: number): number {
  if (cost === 0) return 0;
  return toNumber(decimal(unitPrice).times(decimal(quantity)).minus(decimal(cost)).times(100).div(decimal(cost)));
}

/** Everything both tables show for one row. */
export interface RowFigures {
  readonly quantity: number;
  readonly cost: number;
  readonly costPerPiece: number;
  readonly markup: number;
  /** First table: from the markup. */
  readonly revenue: number;
  readonly pricePerPiece: number;
  readonly grossIncome: number;
  /** Second table: from the wished unit price. */
  readonly unitPrice: number;
  readonly priceRevenue: number;
  readonly priceGrossIncome: number;
  readonly realMarkup: number;
}

const perPiece = (amount: number, quantity: number) => (quantity === 0 ? 0 : amount / quantity);

export function rowFigures(quantity: number, entry: MatrixEntry, cost: number): RowFigures {
  // Exact decimals, so a revenue on a half cent rounds up as the engine's prices do.
  const c = decimal(cost);
  const revenue = toNumber(c.plus(c.times(decimal(entry.markup)).div(100)));
  const priceRevenue = toNumber(decimal(entry.unitPrice).times(decimal(quantity)));
  return {
    quantity,
    cost,
    costPerPiece: perPiece(cost, quantity),
    markup: entry.markup,
    revenue,
    pricePerPiece: perPiece(revenue, quantity),
    grossIncome: toNumber(decimal(revenue).minus(c)),
    unitPrice: entry.unitPrice,
    priceRevenue,
    priceGrossIncome: toNumber(decimal(priceRevenue).minus(c)),
    realMarkup: realMarkup(entry.unitPrice, quantity, cost),
  };
}

/** The first table applies the markup and the price it gives; the second the wished price and the markup it gives. */
export const appliedFromMarkup = (row: RowFigures): AppliedRow => ({
  quantity: row.quantity,
  markup: row.markup,
  unitPrice: row.pricePerPiece,
  mode: 'margin',
});

export const appliedFromPrice = (row: RowFigures): AppliedRow => ({
  quantity: row.quantity,
  markup: row.realMarkup,
  unitPrice: row.unitPrice,
  mode: 'price',
});
