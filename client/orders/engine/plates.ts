import type { Job, PressConstants } from './inputs';
import { money } from './money';

export interface PlatesCosting {
  count: number;
  /** cm² */
  area: number;
  pricePerCm2: number;
  cost: number;
}

/** New plates cover the web width over one repeat each. Null when none are made. */
export function costPlates(job: Job, webWidth: number, repeatLength: number, press: PressConstants): PlatesCosting | null {
  if (!(job.newClichesCount > 0)) return null;
  const area = (((webWidth / 10) * repeatLength) / 10) * job.newClichesCount;
  return { count: job.newClichesCount, area, pricePerCm2: press.clichePriceCm2, cost: money(area * press.clichePriceCm2) };
}
