// One costing of a job at one run length: the arithmetic both the full
// calculation and the quick subtotal share.

import type { Raport } from '../../records/reference';
import { costDie, type DieCosting } from './die';
import { costFinishing, finishingProcesses, type FinishingCosting } from './finishing';
import { adhesiveWidth, labelsAround, webWidth } from './geometry';
import { costInks, type InksCosting } from './inks';
import { type Job, num, pressConstants, type PressConstants } from './inputs';
import { Directory } from './lookup';
import { linearMeters, type Meters } from './meters';
import { costMaterials, type MaterialsCosting } from './materials';
import { kopecks } from './money';
import { costPlates, type PlatesCosting } from './plates';
import { costPrintEnergy, type PrintEnergyCosting } from './printEnergy';
import { costSlitting, type SlittingCosting } from './slitting';
import type { ReferenceData } from './types';

export interface Costing {
  job: Job;
  quantity: number;
  press: PressConstants;
  raport: Raport;
  /** The raport's repeat length, mm, read safely. */
  repeatLength: number;
  labelsAround: number;
  labelsPerRepeat: number;
  webWidth: number;
  meters: Meters;
  finishingProcesses: number;
  materials: MaterialsCosting;
  inks: InksCosting | null;
  plates: PlatesCosting | null;
  die: DieCosting;
  finishing: FinishingCosting | null;
  slitting: SlittingCosting | null;
  printEnergy: PrintEnergyCosting;
  /** Each item as it enters the cost price: 0 when excluded. */
  included: {
    inks: number;
    plates: number;
    die: number;
    finishing: number;
    slitting: number;
    printEnergy: number;
  };
  costPrice: number;
}

/** Why a job cannot be costed; a null message refuses silently. */
export interface Refusal {
  refused: true;
  message: string | null;
}

const refuse = (message: string | null): Refusal => ({ refused: true, message });

const refs = (value: unknown): Partial<ReferenceData> =>
  value !== null && typeof value === 'object' ? (value as Partial<ReferenceData>) : {};

export function costJob(job: Job, referenceData: unknown, quantity: number): Costing | Refusal {
  const reference = refs(referenceData);
  if (!(job.lengthRepeat > 0) || !(job.heightFormat > 0) || job.selectedRaportId === '') {
    return refuse('Будь ласка, введіть розміри та рапорт!');
  }
  if (!(job.labelsAcross > 0)) return refuse('Введіть кількість струмків!');
  const directory = Directory.of(reference);
  const raport = directory.raport(job.selectedRaportId);
  if (!raport) return refuse(null);
  const repeatLength = num(raport.repeatLength);
  const around = labelsAround(repeatLength, job);
  if (around === 0) return refuse('Етикетка занадто велика для цього рапорта!');

  const press = pressConstants(reference.profile);
  const web = webWidth(job);
  const labelsPerRepeat = around * job.labelsAcross;
  const processes = finishingProcesses(job);
  const meters = linearMeters(quantity, labelsPerRepeat, repeatLength, job.colorsCount, processes, press);
  const printedArea = (web / 1000) * meters.total;

  const materials = costMaterials(job, directory, web, adhesiveWidth(job, web), meters.total);
  const inks = costInks(job, quantity, printedArea, press, directory);
  const plates = costPlates(job, web, repeatLength, press);
  const die = costDie(job, around, press);
  const finishing = costFinishing(job, quantity, web, printedArea, press, directory);
  const slitting = costSlitting(job, quantity, meters.total, press);
  const printEnergy = costPrintEnergy(job.colorsCount, meters.total, press);

  const included = {
    inks: job.IncInks ? (inks?.cost ?? 0) : 0,
    plates: job.IncCliche ? (plates?.cost ?? 0) : 0,
    die: job.IncDie ? die.cost : 0,
    finishing: job.IncOrthotec ? (finishing?.cost ?? 0) : 0,
    slitting: job.IncSlitter ? (slitting?.cost ?? 0) : 0,
    printEnergy: job.IncEnergy ? printEnergy.cost : 0,
  };
  const costPrice =
    (kopecks(materials.cost) +
      kopecks(included.inks) +
      kopecks(included.plates) +
      kopecks(included.die) +
      kopecks(included.finishing) +
      kopecks(included.slitting) +
      kopecks(included.printEnergy)) /
    100;

  return {
    job,
    quantity,
    press,
    raport,
    repeatLength,
    labelsAround: around,
    labelsPerRepeat,
    webWidth: web,
    meters,
    finishingProcesses: processes,
    materials,
    inks,
    plates,
    die,
    finishing,
    slitting,
    printEnergy,
    included,
    costPrice,
  };
}

export const isRefusal = (outcome: Costing | Refusal): outcome is Refusal => 'refused' in outcome;
