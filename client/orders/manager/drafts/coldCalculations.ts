import { api, type ApiOutcome } from '../../../frame/request';
import type { ListOutcome } from '../../../frame/resources/resourceRequests';
import { recordReader } from '../../../records/decode';
import { currentFigures } from '../calculationStatus';
import type { CalculatorState } from '../calculatorRules';
import { buildSnapshot, labelFormatName } from './snapshot';

// Drafts of the calculator form ("cold calculations"): a quote costed but not
// launched. A draft is never changed; saving again makes another one.

/** A draft as the list serves it. */
export interface ColdCalculation {
  id: number;
  clientName: string;
  orderName: string;
  formatName: string;
  quantity: number;
  finalPrice: number;
  /** The calculator snapshot as JSON text. */
  jsonData: string;
  creationDate: string;
}

export const decodeColdCalculations = recordReader<ColdCalculation>('ColdCalculations', {
  clientName: 'text',
  orderName: 'text',
  formatName: 'text',
  quantity: 'number',
  finalPrice: 'number',
  jsonData: 'text',
  creationDate: 'text',
}).list;

const PATH = '/api/ColdCalculations';

/** The draft the calculator's "ЗБЕРЕГТИ ЧЕРНЕТКУ" posts; a stale price goes out as none (0). */
export function coldCalculationBody(state: CalculatorState): Record<string, unknown> {
  const { form } = state;
  return {
    clientName: form.selectedClient,
    orderName: form.orderName,
    formatName: labelFormatName(form),
    quantity: form.quantity,
    finalPrice: currentFigures(state).lastFinalPrice || 0,
    jsonData: JSON.stringify(buildSnapshot(form)),
  };
}

export function saveColdCalculation(body: Record<string, unknown>): Promise<ApiOutcome> {
  return api.post(PATH, body, { read: 'none' });
}

export async function listColdCalculations(): Promise<ListOutcome<ColdCalculation>> {
  return api.list(PATH, decodeColdCalculations);
}

export const deleteColdCalculation = (id: number): Promise<ApiOutcome> => api.delete(`${PATH}/${id}`, { read: 'none' });
