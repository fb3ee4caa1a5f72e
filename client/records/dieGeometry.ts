// The die layout rule, on decimals: which print repeats carry a whole number
// of labels around with a gap the die maker accepts, and how wide the web
// must be for the lanes. The die calculator of the directories and the
// manager's die picker in the costing engine both call it, so that they
// propose the same dies for a label.
//
// Where the two deliberately differ:
// - The die calculator lists the variants by teeth (Z ascending, equal Z in
//   directory order); the manager's picker keeps the repeats' directory
//   order. Within one repeat both go by labels around, ascending.
// - The calculator gives each variant the material width and names the die;
//   the picker gives the repeat's id, to select that repeat on the form.
// - Neither rounds before testing: the exact gap must lie within 2..15 mm,
//   so 1.996 mm stays out although the list would show it as 2.00.

import { decimal, roundedQuotient, toNumber, wholeUnlessNearHalf } from './decimal';

const MIN_GAP_MM = 2;
const MAX_GAP_MM = 15;
const MAX_LABELS_AROUND = 30;
/** Waste edge added to the lanes: the slitter trims it off. */
const EDGE_TRIM_MM = 15;

export interface PrintRepeat {
  readonly z: number;
  readonly repeatLength: number;
}

export interface GapFit<R extends PrintRepeat> {
  readonly repeat: R;
  readonly labelsAround: number;
  /** Gap between labels along the web, mm, rounded half upwards to hundredths. */
  readonly gap: number;
}

/** `teeth` for the die calculator, `directory` for the manager's picker (see above). */
export type FitOrder = 'teeth' | 'directory';

/** Every repeat and count around (1 to 30) that leaves a 2..15 mm gap after a label of `length` mm. */
export function gapFits<R extends PrintRepeat>(length: number, repeats: readonly R[], order: FitOrder): GapFit<R>[] {
  const label = decimal(length);
  const fits: GapFit<R>[] = [];
  for (const repeat of repeats) {
    const circumference = decimal(repeat.repeatLength);
    for (let around = 1; around <= MAX_LABELS_AROUND; around++) {
      // gap = circumference ÷ around − length; tested as around × gap, which
      // needs no division and so stays exact.
      const slack = circumference.minus(label.times(around));
      if (slack.gte(MIN_GAP_MM * around) && slack.lte(MAX_GAP_MM * around)) {
        fits.push({ repeat, labelsAround: around, gap: toNumber(roundedQuotient(slack, around, 2)) });
      }
    }
  }
  // Array sort is stable: equal Z keep the directory order, then labels around.
  if (order === 'teeth') fits.sort((a, b) => a.repeat.z - b.repeat.z);
  return fits;
}

/**
 * The web for the lanes: labels with the side gaps between them plus the
 * trim edge, to the nearest 5 mm, a half going up (82.5 → 85).
 */
export function webWidthFor(height: number, lanes: number, sideGap: number): number {
  // The costing engine takes this on every calculation, so it is worked out
  // in binary first; binary fractions err by far less than this margin, and
  // only a width that close to a half is worked out again in decimals.
  const fifths = ((height + sideGap) * lanes - sideGap + EDGE_TRIM_MM) / 5;
  const whole = wholeUnlessNearHalf(fifths, 1e-12 * (Math.abs(height) + Math.abs(sideGap) + EDGE_TRIM_MM) * (Math.abs(lanes) + 1));
  if (whole !== null) return whole * 5;
  if (!Number.isFinite(fifths)) return 0;
  const block = decimal(height).plus(sideGap).times(lanes).minus(sideGap).plus(EDGE_TRIM_MM);
  return toNumber(roundedQuotient(block, 5, 0).times(5));
}
