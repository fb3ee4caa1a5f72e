import { api, type ApiOutcome } from '../../frame/request';
import { readStoredSession } from '../../frame/sessionStore';
import { roundHalfUp } from '../../ui/format';
import type { CalculationShown, CalculatorForm } from './calculatorForm';

// "ЗАПУСТИТИ В РОБОТУ": the order as the back-end receives it. It carries the
// last calculation as it stands on screen, even when the form changed since,
// and no calculation at all gives a price of 0 and the placeholder text.

export const MISSING_CLIENT_OR_NAME = 'Будь ласка, введіть клієнта та назву замовлення!';

/** The form as a draft keeps it, so a finished order can be repeated from it. */
export function launchSnapshot(form: CalculatorForm): Record<string, unknown> {
  return {
    selectedClient: form.selectedClient,
    orderName: form.orderName,
    quantity: form.quantity,
    material1Id: form.material1Id,
    material2Id: form.material2Id,
    selectedRaportId: form.selectedRaportId,
    coldFoilId: form.coldFoilId,
    colorsCount: form.colorsCount,
    newClichesCount: form.newClichesCount,
    foil2Id: form.foil2Id,
    boppId: form.boppId,
    bopetId: form.bopetId,
    lengthRepeat: form.lengthRepeat,
    gapRepeat: form.gapRepeat,
    heightFormat: form.heightFormat,
    gapFormat: form.gapFormat,
    labelsAcross: form.labelsAcross,
    chkNewDie: form.chkNewDie,
    selectedExistingDieName: form.selectedExistingDieName,
    chkOrthotecCongreve: form.chkOrthotecCongreve,
    chkOrthotecScreen: form.chkOrthotecScreen,
    orthotecScreenInkId: form.orthotecScreenInkId,
    orthotecScreenMeshId: form.orthotecScreenMeshId,
    orthotecScreenCov: form.orthotecScreenCov,
    chkOrthotecHotFoil: form.chkOrthotecHotFoil,
    orthotecHotFoilMatId: form.orthotecHotFoilMatId,
    marginPercent: form.marginPercent,
    windingOrientation: form.windingOrientation,
    coreDiameter: form.coreDiameter,
    tubePrice: form.tubePrice,
    labelsPerRoll: form.labelsPerRoll,
  };
}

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
