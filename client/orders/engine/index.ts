// The label job costing engine: pure functions over the job's parameters and
// the reference records. No requests, no state; never throws, and no figure
// or text it returns holds NaN or Infinity.

import type { Raport } from '../../records/reference';
import { costJob, isRefusal } from './costing';
import { diePriceEuro } from './die';
import { describeJob } from './description';
import { labelsAround } from './geometry';
import { num, readJob } from './inputs';
import { Directory } from './lookup';
import { priceJob } from './pricing';
import { printerScheme } from './winding';
import type { CalculationOutcome, CalculationResult, JobParameters, MaterialRequirement, ReferenceData } from './types';

export type { CalculationOutcome, CalculationResult, InkRow, JobParameters, MaterialRequirement, ReferenceData } from './types';
export { DiePriceTable } from './diePriceTable';
export { findExistingDies, findGapVariants } from './diePicker';
export { markupFromUnitPrice, unitPriceFromMarkup } from './pricing';
export { readJob } from './inputs';
export { initialJob, JOB_FIELDS, newInkRow, jobFieldEntries, type JobField, type JobFieldKind } from './jobFields';
export { windingSchemeName } from './winding';

/**
 * The full calculation. Quantity and markup default to the parameters' own
 * `quantity` and `marginPercent`.
 */
export function calculateJob(params: JobParameters, refs: ReferenceData, quantity?: number, markup?: number): CalculationOutcome {
  const job = readJob(params);
  const runLength = quantity === undefined ? job.quantity : Math.max(0, num(quantity));
  const markupUsed = markup === undefined ? job.marginPercent : num(markup);
  const costing = costJob(job, refs, runLength);
  if (isRefusal(costing)) return { ok: false, message: costing.message };

  const pricing = priceJob(costing.costPrice, runLength, markupUsed);
  const scheme = printerScheme(job.windingOrientation, costing.finishingProcesses, job.UseSlitter);
  const totalMeters = costing.meters.total;
  const materialNeeds: MaterialRequirement[] = [
    ...costing.materials.lines.map((line) => ({
      materialId: line.materialId,
      materialName: line.composedName,
      calculatedQuantity: line.quantity,
      linearMeters: totalMeters,
    })),
    ...(costing.inks?.lines ?? []).map((ink) => ({
      materialId: ink.inkId,
      materialName: ink.inkName,
      calculatedQuantity: ink.kg,
    })),
  ];

  const result: CalculationResult = {
    labelsAround: costing.labelsAround,
    labelsPerRepeat: costing.labelsPerRepeat,
    webWidth: costing.webWidth,
    netMeters: costing.meters.net,
    makeReadyMeters: costing.meters.makeReady,
    spliceMeters: costing.meters.splices,
    finishingWasteMeters: costing.meters.finishingWaste,
    totalMeters,
    materialsCost: costing.materials.cost,
    inksCost: costing.included.inks,
    platesCost: costing.included.plates,
    dieCost: costing.included.die,
    finishingCost: costing.included.finishing,
    slittingCost: costing.included.slitting,
    energyCost: costing.included.printEnergy,
    costPrice: costing.costPrice,
    markupAmount: pricing.markupAmount,
    price: pricing.price,
    finalPrice: pricing.finalPrice,
    unitPrice: pricing.unitPrice,
    printerWinding: scheme,
    description: describeJob(costing, markupUsed, pricing, scheme),
    materialNeeds,
  };
  return { ok: true, result: finiteFigures(result) };
}

/** Cost price and total metres at another run length; zeros where the full calculation refuses. */
export function quickSubtotal(params: JobParameters, refs: ReferenceData, quantity: number): { costPrice: number; totalMeters: number } {
  const costing = costJob(readJob(params), refs, Math.max(0, num(quantity)));
  if (isRefusal(costing)) return { costPrice: 0, totalMeters: 0 };
  return { costPrice: num(costing.costPrice), totalMeters: num(costing.meters.total) };
}

/** The new die's price in euros; 0 when the label and repeat give no labels on it. */
export function computeDiePrice(params: JobParameters, raports: Raport[]): number {
  const job = readJob(params);
  const raport = new Directory({ raports }).raport(job.selectedRaportId);
  if (!raport) return 0;
  return diePriceEuro(job, labelsAround(num(raport.repeatLength), job));
}

/** The winding scheme the printer must produce for the customer's scheme. */
export function printerWinding(customerScheme: number, finishingProcesses: number, useSlitter: boolean): number {
  return printerScheme(num(customerScheme), num(finishingProcesses), useSlitter === true);
}

// Overflowing inputs (a quantity of 1e308) can still reach Infinity in a
// product; such a figure counts as 0 like any other non-finite number.
function finiteFigures(result: CalculationResult): CalculationResult {
  for (const key of Object.keys(result) as (keyof CalculationResult)[]) {
    const value = result[key];
    if (typeof value === 'number' && !Number.isFinite(value)) (result[key] as number) = 0;
  }
  for (const need of result.materialNeeds) {
    need.calculatedQuantity = num(need.calculatedQuantity);
    if (need.linearMeters !== undefined) need.linearMeters = num(need.linearMeters);
  }
  return result;
}
