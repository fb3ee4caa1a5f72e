import { DiePriceTable } from './diePriceTable';
import type { Job, PressConstants } from './inputs';
import { money } from './money';

/**
 * Euro price of a new die cutting `labelsAround` × lanes labels per turn,
 * priced by the labels on it and its total cutting perimeter in cm. A die
 * without labels has no price.
 */
export function diePriceEuro(job: Job, labelsAround: number): number {
  const labelsOnDie = labelsAround * job.labelsAcross;
  if (!(labelsOnDie > 0) || !(job.lengthRepeat > 0) || !(job.heightFormat > 0)) return 0;
  const perimeterCm = ((job.lengthRepeat + job.heightFormat) * 2 * labelsOnDie) / 10;
  return DiePriceTable.GetPrice(labelsOnDie, perimeterCm);
}

export interface DieCosting {
  euro: number;
  cost: number;
}

/** Only a new die costs anything; an existing one is already paid for. */
export function costDie(job: Job, labelsAround: number, press: PressConstants): DieCosting {
  const euro = job.chkNewDie ? diePriceEuro(job, labelsAround) : 0;
  return { euro, cost: euro > 0 ? money(euro * press.euroRate) : 0 };
}
