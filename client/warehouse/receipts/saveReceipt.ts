import { failureText } from '../../frame/request';
import type { Material } from '../../records/reference';
import { stockRequests } from '../stockRequests';
import { placementFailureText } from '../placement/scanRules';
import type { Roll } from '../wmsRecords';
import { wmsRequests } from '../wmsRequests';
import { newRolls, placementsOf, readBookedReceipt, receiptOperation, type ReceiptForm, type RollPlacement } from './receiptForm';

// Saving a receipt: book it (new or changed), then, when asked and the
// back-end said where it booked it, create its rolls. A receipt that is
// booked stays booked whatever becomes of its rolls; the page is told what to
// report and which rolls to label.

export type ReceiptOutcome =
  /** Nothing was booked; the dialog stays open with the form as typed. */
  | { readonly kind: 'notSaved'; readonly error: string }
  | {
      readonly kind: 'saved';
      readonly success: string | null;
      readonly error: string | null;
      /** The rolls just created, for their labels; null when none were. */
      readonly labelBatch: Roll[] | null;
    };

/** `entryId` is the receipt being changed, or null for a new one. */
export async function saveReceipt(form: ReceiptForm, material: Material | undefined, entryId: number | null): Promise<ReceiptOutcome> {
  if (form.materialId === '') return { kind: 'notSaved', error: 'Оберіть матеріал!' };
  const operation = receiptOperation(form);
  const outcome = entryId === null ? await stockRequests.receive(operation) : await stockRequests.changeReceipt(entryId, operation);
  if (outcome.kind !== 'ok') return { kind: 'notSaved', error: failureText('Помилка: ', outcome, "Помилка зв'язку: ") };

  const changed = entryId !== null;
  const booked = readBookedReceipt(outcome.data);
  if (!form.createRolls || !booked) {
    return { kind: 'saved', success: changed ? 'Накладну успішно змінено!' : 'Прихід успішно оформлено!', error: null, labelBatch: null };
  }
  const rolls = await wmsRequests.createRolls(newRolls(form, material, booked));
  if (rolls.kind === 'refused') {
    return { kind: 'saved', success: null, error: 'Накладну створено, але не вдалося створити рулони WMS', labelBatch: null };
  }
  if (rolls.kind === 'failed') {
    console.error('Failed to create WMS rolls:', rolls.message);
    return { kind: 'saved', success: null, error: 'Накладну створено, але сталася помилка створення рулонів', labelBatch: null };
  }
  const placed = await place(placementsOf(form, rolls.data));
  return {
    kind: 'saved',
    success: changed ? 'Накладну змінено та створено рулони!' : 'Прихід оформлено та створено рулони!',
    error: placed.error,
    // The rolls belong to the material the stock went to, whatever the answer says.
    labelBatch: rolls.data.map((roll) => ({ ...(placed.rolls.get(roll.Barcode) ?? roll), MaterialId: booked.targetMaterialId })),
  };
}

/**
 * Puts the new rolls on the locations their groups asked for, one by one,
 * and stops at the first refusal: the receipt and its rolls stay either way.
 */
async function place(placements: readonly RollPlacement[]): Promise<{ rolls: Map<string, Roll>; error: string | null }> {
  const rolls = new Map<string, Roll>();
  for (const [done, { barcode, rackId }] of placements.entries()) {
    const outcome = await wmsRequests.placeRoll(barcode, rackId);
    if (outcome.kind !== 'ok') {
      return { rolls, error: `Рулони створено, але розміщено ${done} з ${placements.length}: ${placementFailureText(outcome)}` };
    }
    if (outcome.data) rolls.set(barcode, outcome.data);
  }
  return { rolls, error: null };
}
