import { roundHalfUp } from '../../ui/format';
import type { PressConstants } from './inputs';

/** Net metres between two roll splices. */
const METERS_PER_SPLICE = 2000;

export interface Meters {
  net: number;
  makeReady: number;
  splices: number;
  finishingWaste: number;
  total: number;
}

/** Waste of the finishing machine's threading: 100 m, and 50 m more per further process. */
export const finishingWasteMeters = (processes: number): number => (processes > 0 ? 100 + 50 * (processes - 1) : 0);

export function linearMeters(
  quantity: number,
  labelsPerRepeat: number,
  repeatLength: number,
  colorsCount: number,
  finishingProcesses: number,
  press: PressConstants,
): Meters {
  const net = roundHalfUp(((quantity / labelsPerRepeat) * repeatLength) / 1000);
  // A job without colours still makes ready one section's worth of web.
  const makeReady = colorsCount > 0 ? colorsCount * press.setupMetersPerColor : press.setupMetersPerColor;
  const splices = colorsCount > 0 ? Math.floor(net / METERS_PER_SPLICE) * press.rollChangeMeters : 0;
  const finishingWaste = finishingWasteMeters(finishingProcesses);
  return { net, makeReady, splices, finishingWaste, total: net + makeReady + splices + finishingWaste };
}
