import { isObject, readField, type FieldKind } from './decode';

// The procurement records as the back-end sends them (the purchase requests
// are read by the orders register too). Fields are named in
// PascalCase, but every field of every answer is also read with its first
// letter in the other case (`materialName`, `ResolvedCount`); when both are
// there, the PascalCase one wins. Like the other readers these never throw:
// an answer of the wrong shape reads as nothing, a missing number as 0.

export interface ProcurementRequest {
  Id: number;
  CreatedAt: string | null;
  OrderNumber: string | null;
  ClientName: string | null;
  OrderName: string | null;
  MaterialName: string;
  RequiredQuantity: number;
  Unit: string;
  /** Null when the back-end sent none; such a request is shown as new. */
  Status: string | null;
  Notes: string | null;
}

export interface SubstituteCandidate {
  /** Null when missing: such a material can't be allocated. */
  MaterialId: number | null;
  MaterialName: string;
  /** Millimetres. */
  Width: number;
  /** Free stock in linear metres. */
  AvailableMeters: number;
  /** The cost of the whole needed length taken from this material. */
  EstimatedCost: number;
}

export interface SubstituteOffer {
  /** Millimetres. */
  OriginalWidth: number;
  /** The needed length in linear metres. */
  OriginalMeters: number;
  OriginalCost: number;
  Candidates: SubstituteCandidate[];
}

/** One line of a substitution as it is sent. */
export interface Substitution {
  materialId: number;
  allocatedMeters: number;
}

type Schema<T> = { readonly [K in keyof T]-?: FieldKind };

const withFirst = (name: string, change: (letter: string) => string) => change(name.charAt(0)) + name.slice(1);

/** A field under its PascalCase name, else under its camelCase one. */
export function fieldOf(record: Record<string, unknown>, name: string): unknown {
  const pascal = withFirst(name, (letter) => letter.toUpperCase());
  return pascal in record ? record[pascal] : record[withFirst(name, (letter) => letter.toLowerCase())];
}

function readFields<T>(record: Record<string, unknown>, schema: Schema<T>): T {
  const read: Record<string, unknown> = {};
  for (const [field, kind] of Object.entries(schema) as [string, FieldKind][]) read[field] = readField(kind, fieldOf(record, field));
  return read as T;
}

const requestSchema: Schema<ProcurementRequest> = {
  Id: 'integer',
  CreatedAt: 'nullableText',
  OrderNumber: 'nullableText',
  ClientName: 'nullableText',
  OrderName: 'nullableText',
  MaterialName: 'text',
  RequiredQuantity: 'number',
  Unit: 'text',
  Status: 'nullableText',
  Notes: 'nullableText',
};

const candidateSchema: Schema<SubstituteCandidate> = {
  MaterialId: 'nullableNumber',
  MaterialName: 'text',
  Width: 'number',
  AvailableMeters: 'number',
  EstimatedCost: 'number',
};

/** The requests of a list answer; an entry without an integer `Id` can't be selected or changed, so it is left out. */
export function decodeRequests(value: unknown): ProcurementRequest[] {
  if (!Array.isArray(value)) {
    console.warn('Procurement: expected a JSON array, got', value === null ? 'null' : typeof value);
    return [];
  }
  const requests: ProcurementRequest[] = [];
  for (const entry of value) {
    const id = isObject(entry) ? fieldOf(entry, 'Id') : undefined;
    if (!isObject(entry) || typeof id !== 'number' || !Number.isInteger(id)) {
      console.warn('Procurement: skipping an entry without an integer Id', entry);
      continue;
    }
    requests.push(readFields(entry, requestSchema));
  }
  return requests;
}

/** The offer of a substitutes answer, or null when the answer is not an object. */
export function decodeOffer(value: unknown): SubstituteOffer | null {
  if (!isObject(value)) {
    console.warn('Procurement/substitutes: expected a JSON object, got', value === null ? 'null' : typeof value);
    return null;
  }
  const candidates = fieldOf(value, 'Candidates');
  return {
    OriginalWidth: readField('number', fieldOf(value, 'OriginalWidth')) as number,
    OriginalMeters: readField('number', fieldOf(value, 'OriginalMeters')) as number,
    OriginalCost: readField('number', fieldOf(value, 'OriginalCost')) as number,
    Candidates: Array.isArray(candidates)
      ? candidates.filter(isObject).map((candidate) => {
          const read = readFields(candidate, candidateSchema);
          // A material id is a whole number; anything else can't name a material.
          return Number.isInteger(read.MaterialId) ? read : { ...read, MaterialId: null };
        })
      : [],
  };
}

/** A count in an action's answer (`resolvedCount`, `CreatedRequests`); 0 when missing. */
export function decodeCount(value: unknown, name: string): number {
  return isObject(value) ? (readField('number', fieldOf(value, name)) as number) : 0;
}
