// Slitting the printed web into lanes and rewinding them into finished rolls.

import type { Job, PressConstants } from './inputs';
import { kopecks, money } from './money';

/** Cores are cut from tubes of this length, one core per label height. */
const TUBE_LENGTH_MM = 1200;
/** Threading the slitter-rewinder, minutes. */
const SETUP_MINUTES = 30;

/** Larger rolls rewind faster, m/min. */
export function slittingSpeed(labelsPerRoll: number): number {
  if (labelsPerRoll > 1500) return 120;
  if (labelsPerRoll > 650) return 90;
  return 60;
}

export interface SlittingCosting {
  rolls: number;
  coresCost: number;
  minutes: number;
  energyCost: number;
  cost: number;
}

/** Null when the job is not slit. */
export function costSlitting(job: Job, quantity: number, totalMeters: number, press: PressConstants): SlittingCosting | null {
  if (!job.UseSlitter) return null;
  const labelsPerLane = quantity / job.labelsAcross;
  // Without a positive roll size no roll can be counted.
  const rollsPerLane = job.labelsPerRoll > 0 ? Math.ceil(labelsPerLane / job.labelsPerRoll) : 0;
  const rolls = rollsPerLane * job.labelsAcross;
  const corePrice = job.tubePrice / Math.max(1, Math.floor(TUBE_LENGTH_MM / job.heightFormat));
  const coresCost = money(rolls * corePrice);
  const hours = (SETUP_MINUTES + totalMeters / slittingSpeed(job.labelsPerRoll)) / 60;
  const energyCost = money(hours * press.slitterPowerKw * press.electricityPriceKwh);
  return { rolls, coresCost, minutes: hours * 60, energyCost, cost: (kopecks(coresCost) + kopecks(energyCost)) / 100 };
}
