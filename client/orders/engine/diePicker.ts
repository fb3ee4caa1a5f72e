// Suggestions for the die: dies already in the plant that fit the label, and
// repeats on which a label of the given length leaves a workable gap.

import type { Raport, WorkingDie } from '../../records/reference';
import { roundHalfUp } from '../../ui/format';
import { asList, num } from './inputs';

/** How far a die's size may be off the label's, mm. */
const SIZE_TOLERANCE_MM = 15;
const MIN_GAP_MM = 2;
const MAX_GAP_MM = 15;
const MAX_AROUND = 30;

// Sizes are decimal millimetres: compare differences as decimals, so that
// 16.1 against 1.1 is 15 apart and not 15.000000000000002.
const settled = (mm: number): number => roundHalfUp(mm, 9);

const near = (a: number, b: number): boolean => settled(Math.abs(a - b)) <= SIZE_TOLERANCE_MM;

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
  const l = num(length);
  const variants: GapVariant[] = [];
  for (const raport of asList<Raport>(raports)) {
    if (raport === null || typeof raport !== 'object') continue;
    const repeatLength = num(raport.repeatLength);
    for (let around = 1; around <= MAX_AROUND; around++) {
      const gap = settled(repeatLength / around - l);
      if (gap >= MIN_GAP_MM && gap <= MAX_GAP_MM) {
        variants.push({ z: num(raport.z), repeatLength, around, gap: roundHalfUp(gap, 2), raportId: num(raport.id) });
      }
    }
  }
  return variants;
}
