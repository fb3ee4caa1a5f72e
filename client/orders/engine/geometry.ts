import { webWidthFor } from '../../records/dieGeometry';
import { roundHalfUp } from '../../ui/format';
import type { Job } from './inputs';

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

/** The label block plus trim, to the nearest multiple of 5 mm: the die calculator's material width. */
export const webWidth = (job: Job): number => webWidthFor(job.heightFormat, job.labelsAcross, job.gapFormat);

/** A BOPET film is chosen; the id text "0" names no film. */
export const hasBopet = (job: Job): boolean => job.bopetId !== '' && job.bopetId !== '0';

/** Width of the self-adhesive stock: wider under a BOPET laminate. */
export const adhesiveWidth = (job: Job, web: number): number => (hasBopet(job) ? web + BOPET_WIDENING_MM : web);
