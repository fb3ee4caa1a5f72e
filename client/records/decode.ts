import type { Anilox, CalculatedDie, Client, Employee, MachineProfile, Material, Raport, WorkingDie } from './reference';

// Tolerant readers of the reference records. A malformed answer never throws:
// a list that is not an array reads as an empty list, an entry that is not an
// object or has no integer `id` is left out, and a field of the wrong type
// falls back (required numbers to 0, required texts to "", optional values to
// null). Every field the back-end sent is kept, so an update can send the
// whole record back with the fields no form shows exactly as they were loaded.
// Problems are logged in English.

// optional*: left out when absent; nullable*: always present, null when absent;
// flag: true for true, 1 or the text "true"; anything else is false.
export type FieldKind = 'number' | 'integer' | 'text' | 'flag' | 'optionalNumber' | 'optionalText' | 'nullableNumber' | 'nullableText';
export type Schema<T> = { readonly [K in Exclude<keyof T, 'id'>]-?: FieldKind };

function numberOrNull(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  // Some back-ends send decimals as strings; a numeric text is read as its number.
  if (typeof value === 'string' && value.trim() !== '') {
    const number = Number(value);
    return Number.isFinite(number) ? number : null;
  }
  return null;
}

function textOrNull(value: unknown): string | null {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean') return String(value);
  return null;
}

/** One field's value read as `kind`, with the fallbacks above. */
export function readField(kind: FieldKind, value: unknown): unknown {
  switch (kind) {
    case 'number':
      return numberOrNull(value) ?? 0;
    case 'integer': {
      const number = numberOrNull(value);
      return number === null ? 0 : Math.trunc(number);
    }
    case 'text':
      return textOrNull(value) ?? '';
    case 'flag':
      return value === true || value === 1 || value === 'true';
    case 'optionalNumber':
    case 'nullableNumber':
      return numberOrNull(value);
    case 'optionalText':
    case 'nullableText':
      return textOrNull(value);
  }
}

export function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** A list and a one-record reader for a record type, by the kind of each field. */
export function recordReader<T extends { id: number }>(resource: string, schema: Schema<T>) {
  const fields = Object.entries(schema) as [string, FieldKind][];

  const one = (value: unknown): T | null => {
    if (!isObject(value)) {
      console.warn(`${resource}: skipping an entry that is not an object`, value);
      return null;
    }
    const id = value.id;
    if (typeof id !== 'number' || !Number.isInteger(id)) {
      console.warn(`${resource}: skipping an entry without an integer id`, value);
      return null;
    }
    const record: Record<string, unknown> = { ...value };
    for (const [field, kind] of fields) {
      // An absent optional field stays absent, so it is not sent back as null.
      if (!(field in value) && (kind === 'optionalNumber' || kind === 'optionalText')) continue;
      record[field] = readField(kind, value[field]);
    }
    return record as T;
  };

  const list = (value: unknown): T[] => {
    if (!Array.isArray(value)) {
      console.warn(`${resource}: expected a JSON array, got`, value === null ? 'null' : typeof value);
      return [];
    }
    const records: T[] = [];
    for (const entry of value) {
      const record = one(entry);
      if (record) records.push(record);
    }
    return records;
  };

  return { one, list };
}

const dieSchema = {
  name: 'text',
  z: 'integer',
  lengthRepeat: 'number',
  heightFormat: 'number',
  labelsAround: 'optionalNumber',
  labelsAcross: 'optionalNumber',
  gapRepeat: 'optionalNumber',
  gapFormat: 'optionalNumber',
  webWidth: 'number',
  orderName: 'optionalText',
  imageBase64: 'optionalText',
} as const;

const materials = recordReader<Material>('Materials', {
  name: 'text',
  category: 'text',
  subCategory: 'optionalText',
  unit: 'optionalText',
  pricePerUnit: 'number',
  minQuantity: 'number',
  thickness: 'optionalNumber',
  width: 'optionalNumber',
  supplierId: 'optionalNumber',
  quantity: 'optionalNumber',
  averagePrice: 'optionalNumber',
});

const aniloxes = recordReader<Anilox>('Aniloxes', {
  lineature: 'integer',
  volume: 'number',
  quantity: 'integer',
  comment: 'optionalText',
});

const workingDies = recordReader<WorkingDie>('WorkingDies', dieSchema);
const calculatedDies = recordReader<CalculatedDie>('CalculatedDies', dieSchema);

const machineProfiles = recordReader<MachineProfile>('MachineProfiles', {
  machineName: 'text',
  maxColors: 'integer',
  printSpeedMMin: 'integer',
  baseSetupTimeMin: 'integer',
  setupTimePerColorMin: 'integer',
  setupMetersPerColor: 'integer',
  rollChangeMeters: 'optionalNumber',
  clichePriceCm2: 'number',
  electricityPriceKwh: 'number',
  euroRate: 'number',
  idlePowerKw: 'optionalNumber',
  lampPowerKw: 'optionalNumber',
  slitterPowerKw: 'optionalNumber',
  orthotecPowerKw: 'optionalNumber',
});

const clientReader = recordReader<Client>('Clients', {
  name: 'text',
  clientCode: 'integer',
  contactPerson: 'optionalText',
  phone: 'optionalText',
  email: 'optionalText',
  address: 'optionalText',
  managerId: 'nullableNumber',
  managerName: 'optionalText',
});

const employees = recordReader<Employee>('Employees', {
  name: 'text',
  position: 'optionalText',
  phone: 'optionalText',
  email: 'optionalText',
  hourlyRate: 'number',
});

const raports = recordReader<Raport>('Raports', { z: 'integer', repeatLength: 'number' });

export const decodeMaterials = materials.list;
export const decodeAniloxes = aniloxes.list;
export const decodeWorkingDies = workingDies.list;
export const decodeWorkingDie = workingDies.one;
export const decodeCalculatedDies = calculatedDies.list;
export const decodeCalculatedDie = calculatedDies.one;
export const decodeMachineProfiles = machineProfiles.list;
export const decodeClients = clientReader.list;
export const decodeClient = clientReader.one;
export const decodeEmployees = employees.list;
export const decodeRaports = raports.list;
