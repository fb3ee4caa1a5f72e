import { aniloxRequests } from '../../frame/resources/aniloxes';
import { clientRequests } from '../../frame/resources/clients';
import { dieRequests } from '../../frame/resources/dies';
import { machineProfileRequests } from '../../frame/resources/machineProfiles';
import { materialRequests } from '../../frame/resources/materials';
import { listRaports } from '../../frame/resources/raports';
import type { ListOutcome } from '../../frame/resources/resourceRequests';
import type { MachineProfile, WorkingDie } from '../../records/reference';
import type { ManagerReferences } from './managerReferences';

// The reference lists the manager section reads when it opens, one request
// after another. A refused list keeps what the section held and the sequence
// goes on; a request that got no answer at all means the back-end is out of
// reach, so the rest is not tried.

/** The press the calculator costs on until the stored profile arrives. */
export const BUILT_IN_PROFILE: MachineProfile = {
  id: 0,
  machineName: 'Orthotec',
  maxColors: 8,
  printSpeedMMin: 35,
  baseSetupTimeMin: 60,
  setupTimePerColorMin: 0,
  setupMetersPerColor: 50,
  rollChangeMeters: 50,
  clichePriceCm2: 0.74,
  idlePowerKw: 20,
  lampPowerKw: 7,
  electricityPriceKwh: 8.5,
  slitterPowerKw: 5,
  orthotecPowerKw: 15,
  euroRate: 42.5,
};

export const EMPTY_REFERENCES: ManagerReferences = {
  profile: BUILT_IN_PROFILE,
  clients: [],
  raports: [],
  workingDies: [],
  materials: [],
  aniloxes: [],
};

type Patch = Partial<ManagerReferences>;

export interface ReferenceStep {
  readonly list: () => Promise<ListOutcome<unknown>>;
  /** What a loaded list changes; null leaves everything as it was. */
  readonly patch: (records: unknown[]) => Patch | null;
}

export const REFERENCE_STEPS: readonly ReferenceStep[] = [
  // Only the first profile counts; an empty list keeps the built-in one.
  { list: machineProfileRequests.list, patch: (records) => (records.length ? { profile: records[0] as MachineProfile } : null) },
  { list: clientRequests.list, patch: (records) => ({ clients: records as ManagerReferences['clients'] }) },
  { list: listRaports, patch: (records) => ({ raports: records as ManagerReferences['raports'] }) },
  { list: dieRequests('working').list, patch: (records) => ({ workingDies: records as WorkingDie[] }) },
  { list: materialRequests.list, patch: (records) => ({ materials: records as ManagerReferences['materials'] }) },
  { list: aniloxRequests.list, patch: (records) => ({ aniloxes: records as ManagerReferences['aniloxes'] }) },
];

/**
 * Runs the steps in order, handing each loaded list to `apply` as it arrives.
 * Stops early when `stopped()` turns true (the section closed).
 */
export async function loadReferences(
  apply: (patch: Patch) => void,
  stopped: () => boolean,
  steps: readonly ReferenceStep[] = REFERENCE_STEPS,
): Promise<void> {
  for (const step of steps) {
    const outcome = await step.list();
    if (stopped()) return;
    if (outcome.kind === 'failed') {
      console.error('Failed to load DB config:', outcome.message);
      return;
    }
    if (outcome.kind === 'refused') {
      console.error('Failed to load DB config:', outcome.status, outcome.text);
      continue;
    }
    const patch = step.patch(outcome.data);
    if (patch) apply(patch);
  }
}
