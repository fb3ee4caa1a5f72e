import { initialJob, newInkRow, type InkRow, type JobParameters, type MaterialRequirement } from '../engine';

// A new colour's row is the engine's; the form's callers take it from here.
export { newInkRow };

// The calculator's form: the engine's job parameters plus what only the
// screen keeps. It lives in the manager section while the section is shown,
// so the drafts, repeats and templates sub-tabs can load into it and the
// price matrix can read it.

export type PricingMode = 'margin' | 'price';

export interface CalculatorForm extends JobParameters {
  /** The chosen customer's name; empty when none. */
  selectedClient: string;
  /** YYYY-MM-DD. */
  desiredShipDate: string;
  /** The material width field, mm; shown, never costed. */
  materialWebWidth: number;
  /** An existing die from the picker is in use. */
  existingDieInUse: boolean;
  /** The new die's price in euros, kept up by the die rules. */
  diePrice: number;
  /** Hryvnias per label as shown in module 7. */
  unitPrice: number;
  pricingMode: PricingMode;
}

/** What the last full calculation left on screen. */
export interface CalculationShown {
  /** 0 while there is no calculation. */
  lastCostPrice: number;
  lastFinalPrice: number;
  description: string;
  /** The engine's material needs, sent with the launch. */
  materialNeeds: MaterialRequirement[];
  totalMeters: number;
  /** The job these figures were computed for (see calculationStatus); null while there is no calculation. */
  basis: string | null;
}

export const PLACEHOLDER_DESCRIPTION = 'Введіть дані та натисніть розрахувати собівартість.';

export const NO_CALCULATION: CalculationShown = {
  lastCostPrice: 0,
  lastFinalPrice: 0,
  description: PLACEHOLDER_DESCRIPTION,
  materialNeeds: [],
  totalMeters: 0,
  basis: null,
};

/** The local calendar date `days` after `now`, as YYYY-MM-DD. */
export function localDatePlus(now: Date, days: number): string {
  const date = new Date(now.getFullYear(), now.getMonth(), now.getDate() + days);
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/**
 * Ink rows made exactly as many as the colours (never more than the press
 * has sections): a template whose rows and colour count disagree, or that
 * carries no rows, would otherwise leave the form costing fewer or more
 * sections than it prints.
 */
export function fitInkRows(rows: readonly InkRow[], colours: number, colourLimit: number): InkRow[] {
  const count = Math.min(colours, colourLimit);
  const fitted = rows.slice(0, count);
  while (fitted.length < count) fitted.push(newInkRow());
  return fitted;
}

/** The press's number of printing sections: its profile's, or 10 when the profile gives none. */
export const colourLimitOf = (maxColors: number | null | undefined): number =>
  typeof maxColors === 'number' && maxColors > 0 ? maxColors : 10;

export function defaultCalculatorForm(now: Date = new Date()): CalculatorForm {
  return {
    selectedClient: '',
    ...initialJob(),
    desiredShipDate: localDatePlus(now, 7),
    materialWebWidth: 0,
    existingDieInUse: false,
    diePrice: 0,
    unitPrice: 0,
    pricingMode: 'margin',
  };
}

/** A price matrix row applied to the calculator. */
export interface AppliedRow {
  quantity: number;
  /** Unrounded; the form shows it to 2 decimals and the calculation uses it as is. */
  markup: number;
  unitPrice: number;
  mode: PricingMode;
}
