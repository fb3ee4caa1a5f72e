// A typical job and directory for the engine's tests and benchmark: a
// 100 × 70 mm label in two lanes on a Z 96 repeat, four colours, new plates
// and a new die, slit into rolls of 1000, costed with the fallback press
// constants.

import type { Anilox, Material, Raport } from '../../records/reference';
import { initialJob, newInkRow } from './jobFields';
import type { JobParameters, ReferenceData } from './types';

export const RAPORT_Z96: Raport = { id: 7, z: 96, repeatLength: 304.8 };

export const SEMI_GLOSS: Material = {
  id: 11,
  name: 'Напівглянець',
  category: 'Самоклейка',
  pricePerUnit: 20,
  minQuantity: 0,
};

export function exampleJob(changes: Partial<JobParameters> = {}): JobParameters {
  return {
    ...initialJob(),
    orderName: 'Мед липовий 250 г',
    lengthRepeat: 100,
    gapRepeat: 3,
    heightFormat: 70,
    labelsAcross: 2,
    selectedRaportId: String(RAPORT_Z96.id),
    colorsCount: 4,
    newClichesCount: 4,
    material1Id: String(SEMI_GLOSS.id),
    inkRows: Array.from({ length: 4 }, newInkRow),
    ...changes,
  };
}

export function exampleRefs(changes: Partial<ReferenceData> = {}): ReferenceData {
  return { profile: null, raports: [RAPORT_Z96], materials: [SEMI_GLOSS], aniloxes: [], ...changes };
}

/** A directory of realistic size, with the example's records among the others. */
export function largeDirectory(): { materials: Material[]; aniloxes: Anilox[]; raports: Raport[] } {
  const materials: Material[] = [];
  for (let i = 0; i < 400; i++) {
    materials.push({ id: 1000 + i, name: `Матеріал ${i}`, category: i % 3 ? 'Самоклейка' : 'Фарба', pricePerUnit: 10 + i, minQuantity: 0 });
  }
  const aniloxes: Anilox[] = [];
  for (let i = 0; i < 30; i++) aniloxes.push({ id: 500 + i, lineature: 200 + 20 * i, volume: 2 + i / 4, quantity: 1 });
  const raports: Raport[] = [];
  for (let z = 64; z <= 140; z += 2) raports.push({ id: z, z, repeatLength: z * 3.175 });
  return { materials, aniloxes, raports };
}
