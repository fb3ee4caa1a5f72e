// The benchmark's job: four inks, two materials, finishing with screen ink
// and hot foil, slitting, over a directory of a few hundred materials. The
// price matrix calls quickSubtotal 16 times per keystroke; the calculator
// calls calculateJob on each change. Bundled and timed by engine-bench.mjs.

import type { Material } from '../../records/reference';
import { exampleJob, largeDirectory, RAPORT_Z96, SEMI_GLOSS } from './exampleJob';
import type { ReferenceData } from './index';

export { calculateJob, quickSubtotal } from './index';

const directory = largeDirectory();
const inks: Material[] = [0, 1, 2, 3].map((i) => ({
  id: 60 + i,
  name: `Фарба УФ ${i}`,
  category: 'Фарба',
  pricePerUnit: 900 + i,
  minQuantity: 0,
}));
const extras: Material[] = [
  { id: 70, name: 'BOPP прозорий', category: 'BOPP', pricePerUnit: 150, minQuantity: 0, thickness: 0.018 },
  { id: 71, name: 'Фольга золото', category: 'Фольга для тиснення', pricePerUnit: 12, minQuantity: 0 },
  { id: 72, name: 'Напівглянець / 0.160', category: 'Самоклейка', pricePerUnit: 21, minQuantity: 0 },
];
export const refs: ReferenceData = {
  profile: {
    id: 1,
    machineName: 'Orthotec',
    maxColors: 8,
    printSpeedMMin: 35,
    baseSetupTimeMin: 60,
    setupTimePerColorMin: 5,
    setupMetersPerColor: 50,
    rollChangeMeters: 50,
    clichePriceCm2: 0.74,
    electricityPriceKwh: 8.5,
    euroRate: 42.5,
    idlePowerKw: 20,
    lampPowerKw: 7,
    slitterPowerKw: 5,
    orthotecPowerKw: 15,
  },
  raports: [...directory.raports, RAPORT_Z96],
  materials: [...directory.materials, SEMI_GLOSS, ...inks, ...extras],
  aniloxes: directory.aniloxes,
};
export const job = exampleJob({
  boppId: '70',
  inkRows: inks.map((ink, i) => ({ inkId: String(ink.id), aniloxId: String(500 + i), coverage: 40 })),
  chkOrthotecScreen: true,
  orthotecScreenInkId: '60',
  orthotecScreenMeshId: '510',
  chkOrthotecHotFoil: true,
  orthotecHotFoilMatId: '71',
});
