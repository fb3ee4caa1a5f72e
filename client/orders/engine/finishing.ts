// Embossing, screen printing and hot foil on the Orthotec finishing machine,
// which works in strokes of a 230 mm flat plate.

import { roundHalfUp } from '../../ui/format';
import type { Job, PressConstants } from './inputs';
import { num, text } from './inputs';
import type { Directory } from './lookup';
import { kopecks, money } from './money';

const PLATE_LENGTH_MM = 230;
/** Strokes per minute; screen printing halves the pace. */
const STROKES_PER_MIN = 60;
const SCREEN_STROKES_PER_MIN = 30;
/** Mesh volume assumed when no anilox stands for the screen, cm³/m². */
const DEFAULT_MESH_VOLUME = 15;

export const finishingProcesses = (job: Job): number =>
  (job.chkOrthotecCongreve ? 1 : 0) + (job.chkOrthotecScreen ? 1 : 0) + (job.chkOrthotecHotFoil ? 1 : 0);

export interface ExtraMaterialCost {
  name: string;
  /** kg of screen ink, or m² of hot foil. */
  amount: number;
  cost: number;
}

export interface FinishingCosting {
  pitch: number;
  labelsPerPlate: number;
  strokes: number;
  strokesPerMinute: number;
  energyCost: number;
  screenInk: ExtraMaterialCost | null;
  hotFoil: ExtraMaterialCost | null;
  cost: number;
}

/** Null without any finishing process. `printedArea` is the printed web, m². */
export function costFinishing(
  job: Job,
  quantity: number,
  webWidth: number,
  printedArea: number,
  press: PressConstants,
  directory: Directory,
): FinishingCosting | null {
  const processes = finishingProcesses(job);
  if (processes === 0) return null;

  const pitch = job.lengthRepeat + job.gapRepeat;
  // A label longer than the plate still takes one stroke of its own.
  const labelsPerPlate = Math.max(1, Math.floor(PLATE_LENGTH_MM / pitch));
  const strokes = Math.ceil(quantity / (labelsPerPlate * job.labelsAcross));
  const strokesPerMinute = job.chkOrthotecScreen ? SCREEN_STROKES_PER_MIN : STROKES_PER_MIN;
  const setupMinutes = 30 + 60 * (processes - 1);
  const hours = (setupMinutes + strokes / strokesPerMinute) / 60;
  const energyCost = money(hours * press.orthotecPowerKw * press.electricityPriceKwh);

  let screenInk: ExtraMaterialCost | null = null;
  const ink = job.chkOrthotecScreen ? directory.material(job.orthotecScreenInkId) : undefined;
  if (ink) {
    const mesh = directory.anilox(job.orthotecScreenMeshId);
    const meshVolume = mesh ? num(mesh.volume) : DEFAULT_MESH_VOLUME;
    // A screen lays down its whole mesh volume: no anilox transfer factor.
    const kg = ((job.orthotecScreenCov / 100) * printedArea * meshVolume) / 1000;
    screenInk = { name: text(ink.name), amount: kg, cost: money(kg * num(ink.pricePerUnit)) };
  }

  let hotFoil: ExtraMaterialCost | null = null;
  const foil = job.chkOrthotecHotFoil ? directory.material(job.orthotecHotFoilMatId) : undefined;
  if (foil) {
    // Each stroke stamps the plate's length of labels across the whole web.
    const area = (roundHalfUp(labelsPerPlate * pitch, 1) / 1000) * ((webWidth / 1000) * strokes);
    hotFoil = { name: text(foil.name), amount: area, cost: money(area * num(foil.pricePerUnit)) };
  }

  return {
    pitch,
    labelsPerPlate,
    strokes,
    strokesPerMinute,
    energyCost,
    screenInk,
    hotFoil,
    cost: (kopecks(energyCost) + kopecks(screenInk?.cost ?? 0) + kopecks(hotFoil?.cost ?? 0)) / 100,
  };
}
