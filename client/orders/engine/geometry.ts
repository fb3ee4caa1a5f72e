import { roundHalfUp } from '../../ui/format';
import type { Job } from './inputs';

/** Trim added to the label block across the web, mm. */
const EDGE_TRIM_MM = 15;
/** A BOPET laminate needs the adhesive stock this much wider, mm. */
const BOPET_WIDENING_MM = 5;

/**
 * Labels per cylinder turn in one lane. A pitch that is not positive, or a
 * repeat shorter than half a label, fits none.
 */
export function labelsAround(repeatLength: number, job: Job): number {
  const pitch = job.lengthRepeat + job.gapRepeat;
  if (!(pitch > 0)) return 0;
  return Math.max(0, roundHalfUp(repeatLength / pitch));
}

/** The label block plus trim, to the nearest multiple of 5 mm. */
export function webWidth(job: Job): number {
  const block = (job.heightFormat + job.gapFormat) * job.labelsAcross - job.gapFormat + EDGE_TRIM_MM;
  return roundHalfUp(block / 5) * 5;
}

/** A BOPET film is chosen; the id text "0" names no film. */
export const hasBopet = (job: Job): boolean => job.bopetId !== '' && job.bopetId !== '0';

/** Width of the self-adhesive stock: wider under a BOPET laminate. */
export const adhesiveWidth = (job: Job, web: number): number => (hasBopet(job) ? web + BOPET_WIDENING_MM : web);
