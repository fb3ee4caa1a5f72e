// Suggestions for the die: dies already in the plant that fit the label, and
// repeats on which a label of the given length leaves a workable gap.

import { decimal } from '../../records/decimal';
import { gapFits } from '../../records/dieGeometry';
import type { Raport, WorkingDie } from '../../records/reference';
import { asList, num } from './inputs';

/** How far a die's size may be off the label's, mm. */
const SIZE_TOLERANCE_MM = 15;

// Sizes are decimal millimetres: compared as decimals, 16.1 against 1.1 is
// 15 apart and not 15.000000000000002.
const near = (a: number, b: number): boolean => decimal(a).minus(b).abs().lte(SIZE_TOLERANCE_MM);

/** Dies within 15 mm of the label either way round; exact fits first, else in directory order. */
export function findExistingDies(length: number, height: number, dies: WorkingDie[]): WorkingDie[] {
  const l = num(length);
  const h = num(height);
  const exact: WorkingDie[] = [];
  const close: WorkingDie[] = [];
  for (const die of asList<WorkingDie>(dies)) {
    if (die === null || typeof die !== 'object') continue;
    const dl = num(die.lengthRepeat);
    const dh = num(die.heightFormat);
    if ((dl === l && dh === h) || (dl === h && dh === l)) exact.push(die);
    else if ((near(dl, l) && near(dh, h)) || (near(dl, h) && near(dh, l))) close.push(die);
  }
  return exact.concat(close);
}

export interface GapVariant {
  z: number;
  repeatLength: number;
  /** Labels around the cylinder. */
  around: number;
  /** Gap between labels, mm, 2 decimals. */
  gap: number;
  raportId: number;
}

/** For every repeat in directory order, the counts around (1 to 30) that leave a 2–15 mm gap. */
export function findGapVariants(length: number, raports: Raport[]): GapVariant[] {
  const repeats = asList<Raport>(raports)
    .filter((raport) => raport !== null && typeof raport === 'object')
    .map((raport) => ({ z: num(raport.z), repeatLength: num(raport.repeatLength), id: num(raport.id) }));
  return gapFits(num(length), repeats, 'directory').map(({ repeat, labelsAround, gap }) => ({
    z: repeat.z,
    repeatLength: repeat.repeatLength,
    around: labelsAround,
    gap,
    raportId: repeat.id,
  }));
}
