// The job's fields, once: what kind of value each holds and the value a new
// job starts with. The engine reads a job through this table, and the
// calculator form, its stored snapshot and the example job are made from it,
// so a field added here reaches all of them. The names are the names the
// snapshot stores, in the order it stores them.

import type { InkRow, JobParameters } from './types';

/**
 * `whole` is an integer, `count` an integer that cannot be negative, `id` the
 * decimal text of a record's id (empty for none).
 */
export type JobFieldKind = 'text' | 'id' | 'flag' | 'number' | 'whole' | 'count' | 'inkRows';

export interface JobField<T> {
  readonly kind: JobFieldKind;
  readonly initial: T;
  /** Stored snapshots carry it only since they carry the include flags. */
  readonly recent?: true;
}

export type JobFieldTable = { readonly [K in keyof JobParameters]: JobField<JobParameters[K]> };

const text = { kind: 'text', initial: '' } as const;
const id = { kind: 'id', initial: '' } as const;
const off = { kind: 'flag', initial: false } as const;
const zero = { kind: 'number', initial: 0 } as const;
const none = { kind: 'count', initial: 0 } as const;
const included = { kind: 'flag', initial: true, recent: true } as const;

export const JOB_FIELDS: JobFieldTable = {
  orderName: text,
  quantity: { kind: 'count', initial: 10000 },
  material1Id: id,
  material2Id: id,
  selectedRaportId: id,
  coldFoilId: id,
  colorsCount: none,
  newClichesCount: none,
  foil2Id: id,
  boppId: id,
  bopetId: id,
  lengthRepeat: zero,
  gapRepeat: zero,
  heightFormat: zero,
  gapFormat: { kind: 'number', initial: 4 },
  labelsAcross: { kind: 'whole', initial: 1 },
  chkNewDie: { kind: 'flag', initial: true },
  selectedExistingDieName: text,
  chkOrthotecCongreve: off,
  chkOrthotecScreen: off,
  orthotecScreenInkId: id,
  orthotecScreenMeshId: id,
  orthotecScreenCov: { kind: 'whole', initial: 20 },
  chkOrthotecHotFoil: off,
  orthotecHotFoilMatId: id,
  marginPercent: { kind: 'number', initial: 30 },
  windingOrientation: { kind: 'whole', initial: 1 },
  coreDiameter: { kind: 'text', initial: '76 мм' },
  tubePrice: { kind: 'number', initial: 70 },
  labelsPerRoll: { kind: 'whole', initial: 1000 },
  inkRows: { kind: 'inkRows', initial: [] as InkRow[], recent: true },
  UseSlitter: included,
  IncInks: included,
  IncDie: included,
  IncOrthotec: included,
  IncCliche: included,
  IncEnergy: included,
  IncSlitter: included,
};

/** The table's entries in its order; `name` is the field's name in the job and in a stored snapshot. */
export const jobFieldEntries = <T extends object>(table: T) => Object.entries(table) as [keyof T & string, JobField<unknown>][];

/** An ink row as a new colour starts: no ink or anilox chosen, half the area covered. */
export const newInkRow = (): InkRow => ({ inkId: '', aniloxId: '', coverage: 50 });

/** A job as it starts: every field at its initial value, lists fresh. */
export function initialJob(): JobParameters {
  const job: Record<string, unknown> = {};
  for (const [name, field] of jobFieldEntries(JOB_FIELDS)) job[name] = Array.isArray(field.initial) ? [] : field.initial;
  return job as unknown as JobParameters;
}
