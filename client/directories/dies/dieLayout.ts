import { gapFits, webWidthFor, type PrintRepeat } from '../../records/dieGeometry';
import { formatPlain } from '../../ui/format';
import { parseDecimal, parseWhole } from '../../ui/numberEntry';

// The die calculator's reading of the layout rule: the typed texts become
// numbers here, the rule itself is shared with the manager's die picker.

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

/** Lanes as the rule reads them: 0 or not a number counts as one lane. */
export function lanesOf(text: string): number {
  const lanes = parseWhole(text);
  return lanes === null || lanes === 0 ? 1 : lanes;
}

/** Side gap as the rule reads it: not a number counts as none. */
export function sideGapOf(text: string): number {
  return parseDecimal(text) ?? 0;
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
  const materialWidth = webWidthFor(height, lanesOf(input.lanes), sideGapOf(input.sideGap));
  const variants = gapFits(length, repeats, 'teeth').map(({ repeat, labelsAround, gap }) => ({
    z: repeat.z,
    repeatLength: repeat.repeatLength,
    labelsAround,
    gap,
    materialWidth,
  }));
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
