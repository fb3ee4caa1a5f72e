import { api, type ApiOutcome } from '../../frame/request';
import { readStoredSession } from '../../frame/sessionStore';
import { roundHalfUp } from '../../ui/format';
import type { CalculationShown, CalculatorForm } from './calculatorForm';
import { buildSnapshot, type CalculatorSnapshot } from './drafts/snapshot';

// "ЗАПУСТИТИ В РОБОТУ": the order as the back-end receives it. It carries the
// last calculation as it stands on screen, even when the form changed since,
// and no calculation at all gives a price of 0 and the placeholder text.

export const MISSING_CLIENT_OR_NAME = 'Будь ласка, введіть клієнта та назву замовлення!';

/**
 * The form as a draft keeps it, with the ink rows and the material width that
 * a template carries too: a finished order is repeated from this snapshot, and
 * without its inks the repeat would be costed without them.
 */
export const launchSnapshot = (form: CalculatorForm): CalculatorSnapshot & Pick<CalculatorForm, 'inkRows' | 'materialWebWidth'> => ({
  ...buildSnapshot(form),
  inkRows: form.inkRows,
  materialWebWidth: form.materialWebWidth,
});

/** The signed-in user launches the order; a window without a stored name says "Менеджер". */
export const launchingManager = (): string => readStoredSession().username.trim() || 'Менеджер';

export function launchBody(form: CalculatorForm, shown: CalculationShown, manager: string): Record<string, unknown> {
  return {
    clientName: form.selectedClient,
    orderName: form.orderName,
    quantity: Math.trunc(form.quantity),
    finalPrice: roundHalfUp(shown.lastFinalPrice, 0),
    orderStatus: 'Новий',
    orderDetailsText: shown.description,
    manager,
    desiredShipDate: form.desiredShipDate,
    materialRequirements: shown.materialNeeds,
    estimatedPrintMeters: shown.totalMeters,
    calculatorSnapshot: launchSnapshot(form),
  };
}

export const launchOrder = (body: Record<string, unknown>): Promise<ApiOutcome> =>
  api.post('/api/CalculatedOrders', body, { read: 'none' });
