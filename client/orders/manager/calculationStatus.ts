import { readJob } from '../engine';
import { NO_CALCULATION, type CalculationShown, type CalculatorForm } from './calculatorForm';

// Whether the figures on screen belong to the form on screen. A calculation
// keeps the job it was computed for; once any value the engine reads differs
// (a field typed, a template, draft or repeat order loaded) the figures are
// another job's and are never shown or sent as this one's.

export type CalculationStatus = 'none' | 'current' | 'stale';

export const STALE_NOTICE = 'Розрахунок застарів: натисніть РОЗРАХУВАТИ';

/** Everything the engine reads of the form, as one comparable text. */
export const calculationBasis = (form: CalculatorForm): string => JSON.stringify(readJob(form));

export function calculationStatus(state: { readonly form: CalculatorForm; readonly shown: CalculationShown }): CalculationStatus {
  if (state.shown.basis === null) return 'none';
  return state.shown.basis === calculationBasis(state.form) ? 'current' : 'stale';
}

/** The figures that may go out with the form: the last calculation's while it is current, none otherwise. */
export const currentFigures = (state: { readonly form: CalculatorForm; readonly shown: CalculationShown }): CalculationShown =>
  calculationStatus(state) === 'current' ? state.shown : NO_CALCULATION;
