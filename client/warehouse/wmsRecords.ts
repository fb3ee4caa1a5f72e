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

export function decodeRacks(data: unknown): Rack[] {
  return keyedEntries('Wms/racks', data, true).map((entry) => readFields(entry, rackSchema, true));
}

export function decodeRolls(data: unknown): Roll[] {
  return keyedEntries('Wms/rolls', data).map((entry) => {
    const roll = readFields(entry, rollSchema, false);
    // A location id is a whole number; anything else names no location.
    if (roll.RackId !== null && !Number.isInteger(roll.RackId)) roll.RackId = null;
    return roll;
  });
}
