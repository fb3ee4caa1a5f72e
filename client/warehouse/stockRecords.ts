import { isObject, readField, type FieldKind } from '../records/decode';

// The stock records the warehouse exchanges with the back-end. Stock answers
// use PascalCase; the few fields that some back-ends send in camelCase are
// read under either name. Like the reference readers, these never throw: an
// answer of the wrong shape reads as no records, a field of the wrong type
// falls back to 0, "" or null, and problems are logged in English.

export interface StockHistoryEntry {
  Id: number;
  /** "IN", "OUT" or another type the back-end names. */
  OperationType: string;
  OperationDate: string | null;
  MaterialId: number;
  MaterialName: string;
  Quantity: number;
  Unit: string;
  /** Per unit, without VAT. */
  Price: number;
  /** Roll width in metres; 0 when not given. */
  Width: number;
  SupplierId: number | null;
  SupplierName: string | null;
  Manager: string;
  InvoiceNumber: string | null;
  InvoiceDate: string | null;
  Comment: string | null;
}

export interface Supplier {
  Id: number;
  Name: string;
}

export interface ReservedMaterialLine {
  MaterialId: number | null;
  MaterialName: string;
  CalculatedQuantity: number;
  Unit: string;
}

export interface ReservedOrder {
  Id: number;
  OrderNumber: string;
  OrderName: string | null;
  ClientName: string | null;
  OrderStatus: string;
  OrderDate: string | null;
  /** The order's material lines, read from its MaterialsJson text. */
  Materials: ReservedMaterialLine[];
}

/** The body of a receipt or a write-off, fields in the order the back-end expects. */
export interface StockOperation {
  MaterialId: number;
  SupplierId: number | null;
  OperationType: 'IN' | 'OUT';
  Quantity: number;
  Price: number;
  Width: number;
  Comment: string;
  Manager: string;
  InvoiceNumber: string | null;
  InvoiceDate: string | null;
}

export type Schema<T> = { readonly [K in keyof T]-?: FieldKind };

const camel = (field: string) => field.charAt(0).toLowerCase() + field.slice(1);

/**
 * Reads the fields of `schema` from `value`; with `alsoCamel` a field missing
 * under its PascalCase name is read under its camelCase one.
 */
export function readFields<T>(value: Record<string, unknown>, schema: Schema<T>, alsoCamel: boolean): T {
  const record: Record<string, unknown> = {};
  for (const [field, kind, camelField] of fieldsOf(schema)) {
    const raw = field in value || !alsoCamel ? value[field] : value[camelField];
    record[field] = readField(kind, raw);
  }
  return record as T;
}

// A list of twenty thousand rolls reads each schema twenty thousand times:
// its fields are listed once.
const schemaFields = new WeakMap<object, readonly (readonly [string, FieldKind, string])[]>();

function fieldsOf<T>(schema: Schema<T>): readonly (readonly [string, FieldKind, string])[] {
  let fields = schemaFields.get(schema);
  if (fields === undefined) {
    fields = (Object.entries(schema) as [string, FieldKind][]).map(([field, kind]) => [field, kind, camel(field)] as const);
    schemaFields.set(schema, fields);
  }
  return fields;
}

/** The entries of an array answer that are objects with an integer `Id` (or, with `alsoCamel`, `id`). */
export function keyedEntries(resource: string, value: unknown, alsoCamel = false): Record<string, unknown>[] {
  if (!Array.isArray(value)) {
    console.warn(`${resource}: expected a JSON array, got`, value === null ? 'null' : typeof value);
    return [];
  }
  return value.filter((entry): entry is Record<string, unknown> => {
    const id = isObject(entry) ? ('Id' in entry || !alsoCamel ? entry.Id : entry.id) : undefined;
    const keyed = typeof id === 'number' && Number.isInteger(id);
    if (!keyed) console.warn(`${resource}: skipping an entry without an integer Id`, entry);
    return keyed;
  });
}

const historySchema: Schema<StockHistoryEntry> = {
  Id: 'integer',
  OperationType: 'text',
  OperationDate: 'nullableText',
  MaterialId: 'integer',
  MaterialName: 'text',
  Quantity: 'number',
  Unit: 'text',
  Price: 'number',
  Width: 'number',
  SupplierId: 'nullableNumber',
  SupplierName: 'nullableText',
  Manager: 'text',
  InvoiceNumber: 'nullableText',
  InvoiceDate: 'nullableText',
  Comment: 'nullableText',
};

export function decodeStockHistory(value: unknown): StockHistoryEntry[] {
  return keyedEntries('Stock/history', value).map((entry) => readFields(entry, historySchema, false));
}

/** Suppliers come as a bare array or wrapped in an object's `value`. */
export function decodeSuppliers(value: unknown): Supplier[] {
  const list = isObject(value) && 'value' in value ? value.value : value;
  return keyedEntries('Stock/suppliers', list).map((entry) => readFields<Supplier>(entry, { Id: 'integer', Name: 'text' }, false));
}

const lineSchema: Schema<ReservedMaterialLine> = {
  MaterialId: 'nullableNumber',
  MaterialName: 'text',
  CalculatedQuantity: 'number',
  Unit: 'text',
};

/** The lines of a MaterialsJson text; anything but a JSON array of objects gives none. */
export function decodeMaterialLines(text: unknown): ReservedMaterialLine[] {
  if (typeof text !== 'string' || text.trim() === '') return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  return parsed.filter(isObject).map((line) => readFields(line, lineSchema, true));
}

const orderSchema: Schema<Omit<ReservedOrder, 'Materials'>> = {
  Id: 'integer',
  OrderNumber: 'text',
  OrderName: 'nullableText',
  ClientName: 'nullableText',
  OrderStatus: 'text',
  OrderDate: 'nullableText',
};

export function decodeReservedOrders(value: unknown): ReservedOrder[] {
  return keyedEntries('CalculatedOrders/reserved-materials', value).map((entry) => ({
    ...readFields(entry, orderSchema, false),
    Materials: decodeMaterialLines(entry.MaterialsJson),
  }));
}
