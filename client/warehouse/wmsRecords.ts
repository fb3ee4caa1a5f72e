import { keyedEntries, readFields, type Schema } from './stockRecords';

// The records of the warehouse-location service: storage locations (racks)
// and rolls. Locations may come in PascalCase or camelCase, rolls in
// PascalCase only. Like the other warehouse readers these never throw: an
// answer that is not an array reads as none, an entry without an integer id
// is left out, and a field of the wrong type falls back to 0, "" or null.

/** One storage location: a place on a shelf of a rack, named rack-shelf-place ("D-2-1"). */
export interface Rack {
  Id: number;
  Name: string;
  /** "RACK-" and eight upper-case hexadecimal digits; printed as the location's QR symbol. */
  Barcode: string;
  Description: string;
}

export interface Roll {
  Id: number;
  /** Given by the back-end; printed as the roll's QR symbol and the key for removal. */
  Barcode: string;
  MaterialId: number;
  MaterialName: string;
  MaterialUnit: string;
  /** Roll width in metres. */
  MaterialWidth: number;
  /** Mass per area, kg/m². */
  MaterialThickness: number;
  /** In the material's unit. */
  InitialQuantity: number;
  CurrentQuantity: number;
  /** "На складі", "У виробництві", "Списано" or another text. */
  Status: string;
  RackId: number | null;
  RackName: string | null;
  DateAdded: string | null;
}

/** One roll of a receipt, as the bulk creation takes it; fields in the order the back-end expects. */
export interface NewRoll {
  MaterialId: number;
  InitialQuantity: number;
  CurrentQuantity: number;
  Status: string;
  RackId: null;
  /** The history entry of the receipt that brought the roll. */
  InvoiceId: number;
}

/** One placement, move or removal from a shelf of a roll; a location of null is none. */
export interface RollMove {
  Id: number;
  FromRackId: number | null;
  /** The location's name at the time of the move. */
  FromRackName: string | null;
  ToRackId: number | null;
  ToRackName: string | null;
  Username: string;
  MovedAt: string | null;
}

export const IN_STOCK = 'На складі';
export const IN_PRODUCTION = 'У виробництві';
export const WRITTEN_OFF = 'Списано';

const rackSchema: Schema<Rack> = { Id: 'integer', Name: 'text', Barcode: 'text', Description: 'text' };

const rollSchema: Schema<Roll> = {
  Id: 'integer',
  Barcode: 'text',
  MaterialId: 'integer',
  MaterialName: 'text',
  MaterialUnit: 'text',
  MaterialWidth: 'number',
  MaterialThickness: 'number',
  InitialQuantity: 'number',
  CurrentQuantity: 'number',
  Status: 'text',
  RackId: 'nullableNumber',
  RackName: 'nullableText',
  DateAdded: 'nullableText',
};

const moveSchema: Schema<RollMove> = {
  Id: 'integer',
  FromRackId: 'nullableNumber',
  FromRackName: 'nullableText',
  ToRackId: 'nullableNumber',
  ToRackName: 'nullableText',
  Username: 'text',
  MovedAt: 'nullableText',
};

export function decodeRacks(data: unknown): Rack[] {
  return keyedEntries('Wms/racks', data, true).map((entry) => readFields(entry, rackSchema, true));
}

export function decodeRolls(data: unknown, resource = 'Wms/rolls'): Roll[] {
  return keyedEntries(resource, data).map((entry) => {
    const roll = readFields(entry, rollSchema, false);
    // A location id is a whole number; anything else names no location.
    if (roll.RackId !== null && !Number.isInteger(roll.RackId)) roll.RackId = null;
    return roll;
  });
}

/** The roll a placement answers with; null when the answer is not one. */
export const decodeRoll = (data: unknown): Roll | null => decodeRolls([data], 'Wms/rolls/location')[0] ?? null;

export function decodeRollMoves(data: unknown): RollMove[] {
  return keyedEntries('Wms/rolls/moves', data).map((entry) => readFields(entry, moveSchema, false));
}
