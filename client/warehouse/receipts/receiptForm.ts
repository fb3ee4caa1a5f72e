import { isObject } from '../../records/decode';
import type { Employee, Material } from '../../records/reference';
import { formatEntry, formatUkrainian, roundHalfUp } from '../../ui/format';
import { parseDecimal, parseWhole } from '../../ui/numberEntry';
import { isKilograms } from '../stockBalances';
import type { StockHistoryEntry, StockOperation, Supplier } from '../stockRecords';
import { dayAsTimestamp } from '../stockRequests';
import { IN_STOCK, type NewRoll, type Roll } from '../wmsRecords';
import { defaultExecutor } from '../executor';

// The receipt form and its rules, apart from the dialog. Every field is held
// as the text typed, so a number in the middle of being typed ("0,") is never
// rewritten under the user's hands; numbers are read only for the figures
// and the bodies sent.

/** "Усі": the sub-category filter that lets every sub-category through. */
export const ALL_SUB_CATEGORIES = 'Усі';
/** The category of a changed receipt whose material is no longer listed. */
const FALLBACK_CATEGORY = 'Самоклейка';
/** The size of a group added by hand, and of the first group when no better size is known. */
export const DEFAULT_ROLL_SIZE = 1000;

export interface RollGroup {
  /** Whole number of rolls, as typed. */
  readonly count: string;
  /** Size of each roll, as typed: kilograms, linear metres or the material's own unit. */
  readonly size: string;
  /** Id of the location the group's rolls go to once created; absent or "" leaves them unplaced. */
  readonly rackId?: string;
}

export interface ReceiptForm {
  /** "" is no filter. */
  readonly category: string;
  /** A new category is being typed instead of chosen. */
  readonly typingCategory: boolean;
  readonly subCategory: string;
  readonly typingSubCategory: boolean;
  /** Id of the chosen material, "" for none. */
  readonly materialId: string;
  /** Id of the chosen supplier, "" for none. */
  readonly supplierId: string;
  readonly width: string;
  readonly quantity: string;
  readonly price: string;
  readonly addVat: boolean;
  readonly manager: string;
  /** Calendar day, YYYY-MM-DD; "" for none. */
  readonly invoiceDate: string;
  readonly invoiceNumber: string;
  readonly comment: string;
  readonly createRolls: boolean;
  readonly groups: readonly RollGroup[];
}

/** A typed number; 0 when it cannot be read. */
export const numberOf = (text: string): number => parseDecimal(text) ?? 0;

/** Products of typed decimals carry binary noise (2500 × 0.33 = 825.0000000000001). */
const clean = (value: number): number => roundHalfUp(value, 6);

/** The unit of the chosen material; "м2" when none is chosen or it has none. */
export const unitOf = (material: Material | undefined): string => material?.unit || 'м2';

export const isSquareMetres = (unit: string): boolean => unit === 'м2' || unit === 'м.кв';

/** Roll sizes are linear metres (times the width gives square metres) only for area stock of a known width. */
const sizedInMetres = (unit: string, width: number): boolean => isSquareMetres(unit) && width > 0;

export function newReceiptForm(
  categories: readonly string[],
  suppliers: readonly Supplier[],
  employees: readonly Employee[],
  today: string,
  /** The signed-in user, proposed as executor when an employee bears the name. */
  userName = '',
): ReceiptForm {
  return {
    category: categories[0] ?? '',
    typingCategory: false,
    subCategory: ALL_SUB_CATEGORIES,
    typingSubCategory: false,
    materialId: '',
    supplierId: suppliers[0] ? String(suppliers[0].Id) : '',
    width: '0',
    quantity: '1',
    price: '0',
    addVat: false,
    manager: defaultExecutor(employees, userName),
    invoiceDate: today,
    invoiceNumber: '',
    comment: '',
    createRolls: false,
    groups: [{ count: '1', size: '1' }],
  };
}

/** The UTC calendar day of a timestamp, or null when it is none. */
function utcDay(timestamp: string | null): string | null {
  if (!timestamp) return null;
  const date = new Date(timestamp);
  return Number.isNaN(date.getTime()) ? null : date.toISOString().slice(0, 10);
}

/** The entry's material: by id, else by name. */
export function materialOfEntry(entry: StockHistoryEntry, materials: readonly Material[]): Material | undefined {
  return (
    materials.find((material) => material.id === entry.MaterialId) ?? materials.find((material) => material.name === entry.MaterialName)
  );
}

export function changedReceiptForm(entry: StockHistoryEntry, materials: readonly Material[], today: string): ReceiptForm {
  const material = materialOfEntry(entry, materials);
  const quantity = formatEntry(entry.Quantity ?? 0);
  return {
    category: material?.category || FALLBACK_CATEGORY,
    typingCategory: false,
    subCategory: material?.subCategory || ALL_SUB_CATEGORIES,
    typingSubCategory: false,
    materialId: material ? String(material.id) : '',
    supplierId: entry.SupplierId === null ? '' : String(entry.SupplierId),
    width: formatEntry(entry.Width ?? 0),
    quantity,
    price: formatEntry(entry.Price ?? 0),
    addVat: false,
    manager: entry.Manager ?? '',
    invoiceDate: utcDay(entry.InvoiceDate) ?? today,
    invoiceNumber: entry.InvoiceNumber ?? '',
    comment: entry.Comment ?? '',
    createRolls: false,
    groups: [{ count: '1', size: quantity }],
  };
}

/** The materials the filters let through, in the order served. */
export function materialChoices(materials: readonly Material[], category: string, subCategory: string): Material[] {
  const bySub = subCategory !== '' && subCategory !== ALL_SUB_CATEGORIES;
  return materials.filter(
    (material) => (category === '' || material.category === category) && (!bySub || material.subCategory === subCategory),
  );
}

/** "Name (Category | Sub-category)", the sub-category only when there is one. */
export const materialLabel = (material: Material): string =>
  `${material.name} (${material.category}${material.subCategory ? ` | ${material.subCategory}` : ''})`;

/** The total of all rolls in the material's unit; "0" when it is not above 0. */
function rollsQuantity(form: ReceiptForm, unit: string): string {
  const width = numberOf(form.width);
  let sum = 0;
  for (const group of form.groups) sum += (parseWhole(group.count) ?? 0) * numberOf(group.size);
  if (sizedInMetres(unit, width)) sum *= width;
  return sum > 0 ? formatEntry(clean(sum)) : '0';
}

/**
 * The form after any edit: while rolls are on the quantity is what the rolls
 * add up to, whatever changed (a group, the material, the width).
 */
export function settled(form: ReceiptForm, material: Material | undefined): ReceiptForm {
  if (!form.createRolls) return form;
  const quantity = rollsQuantity(form, unitOf(material));
  return quantity === form.quantity ? form : { ...form, quantity };
}

/** Picking a material brings its last price, and its width and supplier when it has them. */
export function withMaterial(form: ReceiptForm, material: Material | undefined): ReceiptForm {
  if (!material) return settled({ ...form, materialId: '' }, undefined);
  return settled(
    {
      ...form,
      materialId: String(material.id),
      price: formatEntry(material.pricePerUnit || 0),
      width: material.width ? formatEntry(material.width) : form.width,
      supplierId: material.supplierId != null ? String(material.supplierId) : form.supplierId,
    },
    material,
  );
}

/**
 * Turning rolls on starts with one roll holding the whole quantity: in linear
 * metres for area stock of a known width, else in the unit itself.
 */
export function withRolls(form: ReceiptForm, on: boolean, material: Material | undefined): ReceiptForm {
  if (!on) return { ...form, createRolls: false };
  const unit = unitOf(material);
  const quantity = numberOf(form.quantity);
  const width = numberOf(form.width);
  let size = sizedInMetres(unit, width) ? roundHalfUp(quantity / width) : quantity;
  if (!(size > 0)) size = DEFAULT_ROLL_SIZE;
  return settled({ ...form, createRolls: true, groups: [{ count: '1', size: formatEntry(size) }] }, material);
}

export interface ReceiptFigures {
  /** Quantity × price, with 20 % VAT when it is on. */
  readonly total: number;
  /** Metres of roll the quantity makes; 0 when width (or mass per area) is unknown. */
  readonly linearMetres: number;
}

export function receiptFigures(form: ReceiptForm, material: Material | undefined): ReceiptFigures {
  const quantity = numberOf(form.quantity);
  const width = numberOf(form.width);
  const unit = unitOf(material);
  const mass = material?.thickness ?? 0;
  const total = quantity * numberOf(form.price) * (form.addVat ? 1.2 : 1);
  let linearMetres = 0;
  if (sizedInMetres(unit, width)) linearMetres = roundHalfUp(quantity / width);
  else if (isKilograms(unit) && width > 0 && mass > 0) linearMetres = roundHalfUp(quantity / mass / width);
  return { total, linearMetres };
}

/** What stands beside a group's size: the unit it is counted in, and for kilograms the metres it makes. */
export function groupHint(group: RollGroup, form: ReceiptForm, material: Material | undefined): string {
  if (!isKilograms(unitOf(material))) return 'п.м.';
  const width = numberOf(form.width);
  const mass = material?.thickness ?? 0;
  if (!(width > 0 && mass > 0)) return 'кг';
  return `кг ~${formatUkrainian(roundHalfUp(numberOf(group.size) / mass / width), 0)} п.м.`;
}

/** The body of the receipt. */
export function receiptOperation(form: ReceiptForm): StockOperation {
  return {
    MaterialId: Number(form.materialId),
    SupplierId: form.supplierId === '' ? null : Number(form.supplierId),
    OperationType: 'IN',
    Quantity: numberOf(form.quantity),
    Price: numberOf(form.price),
    Width: numberOf(form.width),
    Comment: form.comment,
    Manager: form.manager,
    InvoiceNumber: form.invoiceNumber,
    InvoiceDate: dayAsTimestamp(form.invoiceDate),
  };
}

/** Where the back-end booked a receipt. */
export interface BookedReceipt {
  readonly historyId: number;
  readonly targetMaterialId: number;
}

const integerField = (record: Record<string, unknown>, name: string): number | null => {
  const value = name in record ? record[name] : record[name.charAt(0).toLowerCase() + name.slice(1)];
  return typeof value === 'number' && Number.isInteger(value) ? value : null;
};

/** Both ids of the answer, or null when either is missing: then no rolls can be tied to the receipt. */
export function readBookedReceipt(data: unknown): BookedReceipt | null {
  if (!isObject(data)) return null;
  const historyId = integerField(data, 'HistoryId');
  const targetMaterialId = integerField(data, 'TargetMaterialId');
  return historyId === null || targetMaterialId === null ? null : { historyId, targetMaterialId };
}

/** A created roll and the location its group asked for. */
export interface RollPlacement {
  readonly barcode: string;
  readonly rackId: number;
}

/**
 * The rolls to put on a location at once. The back-end answers the rolls in
 * the order sent, so each group's rolls follow the ones of the group before.
 */
export function placementsOf(form: ReceiptForm, created: readonly Roll[]): RollPlacement[] {
  const placements: RollPlacement[] = [];
  let next = 0;
  for (const group of form.groups) {
    const count = parseWhole(group.count) ?? 0;
    const rackId = group.rackId ? Number(group.rackId) : null;
    for (const roll of created.slice(next, next + count)) {
      if (rackId !== null) placements.push({ barcode: roll.Barcode, rackId });
    }
    next += count;
  }
  return placements;
}

/** One roll per roll of every group, in order, tied to the booked receipt and the material it went to. */
export function newRolls(form: ReceiptForm, material: Material | undefined, booked: BookedReceipt): NewRoll[] {
  const width = numberOf(form.width);
  const factor = sizedInMetres(unitOf(material), width) ? width : 1;
  const rolls: NewRoll[] = [];
  for (const group of form.groups) {
    const count = parseWhole(group.count) ?? 0;
    const quantity = clean(numberOf(group.size) * factor);
    for (let i = 0; i < count; i++) {
      rolls.push({
        MaterialId: booked.targetMaterialId,
        InitialQuantity: quantity,
        CurrentQuantity: quantity,
        Status: IN_STOCK,
        RackId: null,
        InvoiceId: booked.historyId,
      });
    }
  }
  return rolls;
}
