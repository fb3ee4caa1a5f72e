import { decodeCalculatedDie, decodeCalculatedDies, decodeWorkingDie, decodeWorkingDies } from '../../records/decode';
import type { CalculatedDie, WorkingDie } from '../../records/reference';
import { readOne, resourceRequests } from './resourceRequests';

export type DieKind = 'working' | 'calculated';
export type Die = WorkingDie | CalculatedDie;

export const DIE_RESOURCES = { working: 'WorkingDies', calculated: 'CalculatedDies' } as const;

const requests = {
  working: resourceRequests<Die>(DIE_RESOURCES.working, decodeWorkingDies),
  calculated: resourceRequests<Die>(DIE_RESOURCES.calculated, decodeCalculatedDies),
};
const decodeOne = { working: decodeWorkingDie, calculated: decodeCalculatedDie };

export const dieRequests = (kind: DieKind) => requests[kind];

/** The whole die, drawing included; null when it can't be read. */
export const readDie = (kind: DieKind, id: number): Promise<Die | null> => readOne(DIE_RESOURCES[kind], id, decodeOne[kind]);
