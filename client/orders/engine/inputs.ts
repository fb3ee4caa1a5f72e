// Reading parameters and records that may come from anywhere: the form, a
// stored draft or template, a half-loaded directory. Whatever their shape,
// what leaves this module is finite numbers, booleans and texts, so no later
// step can throw or produce NaN.

import type { MachineProfile } from '../../records/reference';
import { JOB_FIELDS, jobFieldEntries, type JobFieldKind } from './jobFields';
import type { InkRow, JobParameters } from './types';

type Loose = Record<string, unknown>;

const asObject = (value: unknown): Loose => (value !== null && typeof value === 'object' ? (value as Loose) : {});

/** A value that is not a finite number counts as 0. */
export const num = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value + 0 : 0);

/** Counts that cannot be negative (labels, colours, plates). */
const count = (value: unknown): number => Math.max(0, num(value));

export const text = (value: unknown): string => (typeof value === 'string' ? value : '');

/** A record reference: the decimal text of an id; a bare number is read as its text. */
const idText = (value: unknown): string =>
  typeof value === 'string' ? value : typeof value === 'number' && Number.isFinite(value) ? String(value) : '';

const flag = (value: unknown): boolean => value === true;

export const asList = <T>(value: unknown): readonly T[] => (Array.isArray(value) ? (value as T[]) : []);

function readInkRow(value: unknown): InkRow {
  const row = asObject(value);
  return { inkId: idText(row.inkId), aniloxId: idText(row.aniloxId), coverage: num(row.coverage) };
}

/** JobParameters with every field made safe to compute with. */
export type Job = Readonly<JobParameters>;

const READ_AS: Record<JobFieldKind, (value: unknown) => unknown> = {
  text,
  id: idText,
  flag,
  number: num,
  whole: num,
  count,
  inkRows: (value) => asList<unknown>(value).map(readInkRow),
};

const JOB_ENTRIES = jobFieldEntries(JOB_FIELDS);

export function readJob(value: unknown): Job {
  const p = asObject(value);
  const job: Record<string, unknown> = {};
  for (const [name, field] of JOB_ENTRIES) job[name] = READ_AS[field.kind](p[name]);
  return job as unknown as Job;
}

/** The press constants the costing reads, each with its fallback applied. */
export interface PressConstants {
  euroRate: number;
  setupMetersPerColor: number;
  rollChangeMeters: number;
  clichePriceCm2: number;
  printSpeedMMin: number;
  idlePowerKw: number;
  lampPowerKw: number;
  electricityPriceKwh: number;
  orthotecPowerKw: number;
  slitterPowerKw: number;
}

/** A field that is missing, zero or negative takes its fallback. */
const positiveOr = (value: unknown, fallback: number): number => {
  const n = num(value);
  return n > 0 ? n : fallback;
};

export function pressConstants(profile: MachineProfile | null | undefined): PressConstants {
  const p = asObject(profile);
  return {
    euroRate: positiveOr(p.euroRate, 42.5),
    setupMetersPerColor: positiveOr(p.setupMetersPerColor, 50),
    rollChangeMeters: positiveOr(p.rollChangeMeters, 50),
    clichePriceCm2: positiveOr(p.clichePriceCm2, 0.74),
    printSpeedMMin: positiveOr(p.printSpeedMMin, 35),
    idlePowerKw: positiveOr(p.idlePowerKw, 20),
    lampPowerKw: positiveOr(p.lampPowerKw, 7),
    electricityPriceKwh: positiveOr(p.electricityPriceKwh, 8.5),
    orthotecPowerKw: positiveOr(p.orthotecPowerKw, 15),
    slitterPowerKw: positiveOr(p.slitterPowerKw, 5),
  };
}
