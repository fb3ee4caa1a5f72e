import { describe, expect, it } from 'vitest';
import type { Material } from '../../records/reference';
import type { StockHistoryEntry } from '../stockRecords';
import {
  changedReceiptForm,
  groupHint,
  materialChoices,
  materialLabel,
  newReceiptForm,
  newRolls,
  readBookedReceipt,
  receiptFigures,
  receiptOperation,
  settled,
  withMaterial,
  withRolls,
  type ReceiptForm,
} from './receiptForm';

const material = (id: number, fields: Partial<Material> = {}): Material => ({
  id,
  name: `М${id}`,
  category: 'Самоклейка',
  pricePerUnit: 0,
  minQuantity: 0,
  ...fields,
});

const film = material(1, { unit: 'м.кв', width: 0.33, pricePerUnit: 12.5, supplierId: 7 });
const ink = material(2, { unit: 'кг', width: 0.5, thickness: 0.08, category: 'Фарба', subCategory: 'Фарба УФ' });
const blank = newReceiptForm(['Фарба'], [{ Id: 3, Name: 'Постачальник' }], [], '2026-12-15');

const groups = (form: ReceiptForm, ...sizes: [number, number][]): ReceiptForm => ({
  ...form,
  groups: sizes.map(([count, size]) => ({ count: String(count), size: String(size) })),
});

describe('receipt form', () => {
  it('starts a new receipt on the first category, supplier and "Admin" without employees', () => {
    expect(blank).toMatchObject({ category: 'Фарба', subCategory: 'Усі', supplierId: '3', manager: 'Admin', quantity: '1' });
    expect(blank.groups).toEqual([{ count: '1', size: '1' }]);
    expect(newReceiptForm([], [], [{ id: 1, name: 'Олена', position: 'Комірник' } as never], '2026-12-15')).toMatchObject({
      supplierId: '',
      manager: 'Олена',
    });
  });

  it('adds up square metre rolls in linear metres times the width and sends one roll per roll', () => {
    const form = settled(groups(withRolls(withMaterial(blank, film), true, film), [2, 1000], [1, 500]), film);
    expect(form.quantity).toBe('825');
    expect(receiptFigures(form, film).linearMetres).toBe(2500);
    const rolls = newRolls(form, film, { historyId: 41, targetMaterialId: 9 });
    expect(rolls.map((roll) => roll.InitialQuantity)).toEqual([330, 330, 165]);
    expect(rolls[0]).toEqual({
      MaterialId: 9,
      InitialQuantity: 330,
      CurrentQuantity: 330,
      Status: 'На складі',
      RackId: null,
      InvoiceId: 41,
    });
  });

  it('counts kilogram rolls in kilograms and hints the metres they make', () => {
    const form = settled(groups(withRolls(withMaterial(blank, ink), true, ink), [3, 40]), ink);
    expect(form.quantity).toBe('120');
    expect(groupHint(form.groups[0], form, ink)).toBe('кг ~1\u00a0000 п.м.');
    expect(groupHint(form.groups[0], form, { ...ink, thickness: 0 })).toBe('кг');
    expect(groupHint(form.groups[0], form, film)).toBe('п.м.');
  });

  it.each([
    ['area stock with a width: the quantity in linear metres', film, '825', '0.33', '2500'],
    ['kilograms: the quantity itself', ink, '120', '0.5', '120'],
    ['nothing to hold: 1000', film, '0', '0.33', '1000'],
    ['area stock without a width: the quantity', film, '40', '0', '40'],
  ])('turns rolls on with one roll of %s', (_case, chosen, quantity, width, size) => {
    const form = withRolls({ ...blank, materialId: String(chosen.id), quantity, width }, true, chosen);
    expect(form.groups).toEqual([{ count: '1', size }]);
  });

  it('follows the width and unreadable groups while rolls are on, and keeps the last sum when they go off', () => {
    const on = settled(groups(withRolls(withMaterial(blank, film), true, film), [2, 1000]), film);
    expect(settled({ ...on, width: '0.5' }, film).quantity).toBe('1000');
    expect(settled(groups(on, [0, 1000]), film).quantity).toBe('0');
    expect(settled({ ...on, groups: [{ count: 'x', size: '1000' }] }, film).quantity).toBe('0');
    expect(withRolls(on, false, film).quantity).toBe('660');
  });

  it('shows VAT in the total only and sends the price typed', () => {
    const form = { ...blank, materialId: '1', quantity: '10', price: '100', addVat: true };
    expect(receiptFigures(form, film).total).toBeCloseTo(1200);
    expect(receiptOperation(form)).toMatchObject({
      Quantity: 10,
      Price: 100,
      OperationType: 'IN',
      InvoiceDate: '2026-12-15T00:00:00.000Z',
    });
    expect(receiptOperation({ ...form, invoiceDate: '', supplierId: '' })).toMatchObject({ InvoiceDate: null, SupplierId: null });
  });

  it('takes price, width and supplier from a chosen material only where it has them', () => {
    const typed = { ...blank, width: '0.25', price: '9', supplierId: '3' };
    expect(withMaterial(typed, film)).toMatchObject({ materialId: '1', price: '12,5', width: '0,33', supplierId: '7' });
    expect(withMaterial(typed, material(5))).toMatchObject({ materialId: '5', price: '0', width: '0.25', supplierId: '3' });
  });

  it('filters materials by category and sub-category, "Усі" letting all through', () => {
    const list = [film, ink, material(3, { category: 'Фарба', subCategory: 'Лак УФ' })];
    expect(materialChoices(list, 'Фарба', 'Усі').map((m) => m.id)).toEqual([2, 3]);
    expect(materialChoices(list, 'Фарба', 'Лак УФ').map((m) => m.id)).toEqual([3]);
    expect(materialChoices(list, '', 'Усі').map((m) => m.id)).toEqual([1, 2, 3]);
    expect(materialLabel(ink)).toBe('М2 (Фарба | Фарба УФ)');
    expect(materialLabel(film)).toBe('М1 (Самоклейка)');
  });

  it('opens a booked receipt with its figures, its UTC day and the material found by name when the id is gone', () => {
    const entry: StockHistoryEntry = {
      Id: 5,
      OperationType: 'IN',
      OperationDate: '2026-12-01T10:00:00Z',
      MaterialId: 99,
      MaterialName: 'М2',
      Quantity: 120,
      Unit: 'кг',
      Price: 50,
      Width: 0.5,
      SupplierId: null,
      SupplierName: null,
      Manager: 'Олена',
      InvoiceNumber: 'ВН-1',
      InvoiceDate: '2026-11-30T23:30:00-02:00',
      Comment: null,
    };
    expect(changedReceiptForm(entry, [film, ink], '2026-12-15')).toMatchObject({
      category: 'Фарба',
      subCategory: 'Фарба УФ',
      materialId: '2',
      supplierId: '',
      quantity: '120',
      invoiceDate: '2026-12-01',
      comment: '',
      groups: [{ count: '1', size: '120' }],
    });
    expect(changedReceiptForm({ ...entry, MaterialName: 'інший', InvoiceDate: null }, [film], '2026-12-15')).toMatchObject({
      category: 'Самоклейка',
      subCategory: 'Усі',
      materialId: '',
      invoiceDate: '2026-12-15',
    });
  });

  it.each([
    [
      { HistoryId: 4, TargetMaterialId: 8 },
      { historyId: 4, targetMaterialId: 8 },
    ],
    [
      { historyId: 4, targetMaterialId: 8 },
      { historyId: 4, targetMaterialId: 8 },
    ],
    [{ HistoryId: 4 }, null],
    [{ HistoryId: '4', TargetMaterialId: 8 }, null],
    [null, null],
  ])('reads the booked receipt %j', (answer, expected) => {
    expect(readBookedReceipt(answer)).toEqual(expected);
  });
});
