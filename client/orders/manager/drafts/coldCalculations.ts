import type { ApiOutcome } from '../../../frame/request';
import type { CalculationShown, CalculatorForm } from '../calculatorForm';

/** The draft the calculator's "ЗБЕРЕГТИ ЧЕРНЕТКУ" posts. */
export function coldCalculationBody(form: CalculatorForm, shown: CalculationShown): Record<string, unknown> {
  return { clientName: form.selectedClient, orderName: form.orderName, finalPrice: shown.lastFinalPrice };
}

export function saveColdCalculation(_body: Record<string, unknown>): Promise<ApiOutcome> {
  return Promise.resolve({ kind: 'failed', message: 'not written yet' });
}
