import { api, type ApiOutcome } from '../../frame/request';
import { readStoredSession } from '../../frame/sessionStore';
import { roundHalfUp } from '../../ui/format';
import { calculationStatus, currentFigures } from './calculationStatus';
import type { CalculatorForm } from './calculatorForm';
import { bringUpToDate, type CalculatorState } from './calculatorRules';
import { buildSnapshot, type CalculatorSnapshot } from './drafts/snapshot';
import type { ManagerReferences } from './managerReferences';

// "ЗАПУСТИТИ В РОБОТУ": the order as the back-end receives it. It carries
// figures computed from the form as it is sent: a stale calculation is
// worked out again first, and an order never calculated goes out at a price
// of 0 with the placeholder text only after the manager agrees to it.

export const MISSING_CLIENT_OR_NAME = 'Будь ласка, введіть клієнта та назву замовлення!';
export const UNPRICED_LAUNCH_QUESTION = 'Замовлення не розраховано. Запустити з ціною 0?';
/** The engine refuses silently only when the chosen repeat is not among the loaded ones. */
const UNCOSTED_LAUNCH = 'Замовлення не вдалося перерахувати: оберіть друкарський рапорт і натисніть РОЗРАХУВАТИ.';

export type LaunchPlan =
  /** Send this state: its figures are current. */
  | { readonly kind: 'send'; readonly state: CalculatorState }
  /** Nothing was calculated: send this state only when the manager agrees. */
  | { readonly kind: 'ask'; readonly question: string; readonly state: CalculatorState }
  /** The form can't be costed as it is: say why and send nothing. */
  | { readonly kind: 'refused'; readonly message: string };

export function planLaunch(state: CalculatorState, refs: ManagerReferences): LaunchPlan {
  if (calculationStatus(state) === 'none') return { kind: 'ask', question: UNPRICED_LAUNCH_QUESTION, state };
  const updated = bringUpToDate(state, refs);
  if (calculationStatus(updated.state) !== 'current') return { kind: 'refused', message: updated.message ?? UNCOSTED_LAUNCH };
  return { kind: 'send', state: updated.state };
}

/**
 * The form as a draft keeps it, with the material width that a template
 * carries too: a finished order is repeated from this snapshot.
 */
export const launchSnapshot = (form: CalculatorForm): CalculatorSnapshot & Pick<CalculatorForm, 'materialWebWidth'> => ({
  ...buildSnapshot(form),
  materialWebWidth: form.materialWebWidth,
});

/** The signed-in user launches the order; a window without a stored name says "Менеджер". */
export const launchingManager = (): string => readStoredSession().username.trim() || 'Менеджер';

export function launchBody(state: CalculatorState, manager: string): Record<string, unknown> {
  const { form } = state;
  const shown = currentFigures(state);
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
