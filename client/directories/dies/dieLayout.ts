import { formatPlain, roundHalfUp } from '../../ui/format';
import { parseDecimal, parseWhole } from '../../ui/numberEntry';

// The die layout rule: for a label size, which print cylinders can carry a
// whole number of labels around with a gap the die maker accepts, and how wide
// the web must be for the lanes. The manager's calculator proposes new dies by
// the same rule.

export interface PrintRepeat {
  readonly z: number;
  readonly repeatLength: number;
}

export interface DieVariant {
  readonly z: number;
  readonly repeatLength: number;
  readonly labelsAround: number;
  /** Gap between labels along the web, mm, rounded to two decimals. */
  readonly gap: number;
  /** Material width without metallisation, mm. */
  readonly materialWidth: number;
}

export interface DieLayoutInput {
  readonly length: string;
  readonly height: string;
  readonly lanes: string;
  readonly sideGap: string;
}

export const MIN_GAP_MM = 2;
export const MAX_GAP_MM = 15;
export const MAX_LABELS_AROUND = 30;
/** Waste edge added to the lanes: the slitter trims it off. */
const EDGE_MM = 15;

/** Lanes as the rule reads them: 0 or not a number counts as one lane. */
export function lanesOf(text: string): number {
  const lanes = parseWhole(text);
  return lanes === null || lanes === 0 ? 1 : lanes;
}

/** Side gap as the rule reads it: not a number counts as none. */
export function sideGapOf(text: string): number {
  return parseDecimal(text) ?? 0;
}

/** Rounds to the nearest multiple of 5 mm, a half-way width going up (252.5 → 255). */
export function roundToFive(width: number): number {
  return Math.floor(width / 5 + 0.5) * 5;
}

/** The web width for the lanes: labels and gaps between them plus the edge. */
export function materialWidthFor(height: number, lanes: number, sideGap: number): number {
  return roundToFive((height + sideGap) * lanes - sideGap + EDGE_MM);
}

export interface DieLayout {
  readonly variants: readonly DieVariant[];
  /** The width to put into the form, or null when the inputs give none (keep what is there). */
  readonly materialWidth: number | null;
}

export function computeDieLayout(input: DieLayoutInput, repeats: readonly PrintRepeat[]): DieLayout {
  const length = parseDecimal(input.length);
  const height = parseDecimal(input.height);
  if (length === null || height === null || length <= 0 || height <= 0 || repeats.length === 0) {
    return { variants: [], materialWidth: null };
  }
  const materialWidth = materialWidthFor(height, lanesOf(input.lanes), sideGapOf(input.sideGap));
  const variants: DieVariant[] = [];
  for (const repeat of repeats) {
    for (let k = 1; k <= MAX_LABELS_AROUND; k++) {
      const gap = repeat.repeatLength / k - length;
      // Tested before rounding, so a gap of 1.996 stays out.
      if (gap >= MIN_GAP_MM && gap <= MAX_GAP_MM) {
        variants.push({ z: repeat.z, repeatLength: repeat.repeatLength, labelsAround: k, gap: roundHalfUp(gap, 2), materialWidth });
      }
    }
  }
  // Array sort is stable: equal Z keep the repeat order, then k ascending.
  variants.sort((a, b) => a.z - b.z);
  return { variants, materialWidth };
}

/** L and H as the name writes them: plain numbers, 0 when they are not numbers. */
function plainSize(text: string): string {
  return formatPlain(parseDecimal(text) ?? 0);
}

/** "z88 46x80" and, when there is a note, a blank and the note. */
export function dieVariantName(variant: DieVariant | null, length: string, height: string, note: string): string {
  if (!variant) return '';
  const name = `z${variant.z} ${plainSize(length)}x${plainSize(height)}`;
  return note === '' ? name : `${name} ${note}`;
}
