import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Material } from '../records/reference';
import { balancesCsv } from './balancesCsv';
import { csvText } from './csv';
import {
  balanceLines,
  groupBalances,
  linearMetresOf,
  stockFigures,
  subCategoryKey,
  unitPriceOf,
  visibleBalanceRows,
  type BalanceRow,
} from './stockBalances';
import { decodeMaterialLines, decodeReservedOrders, decodeStockHistory, decodeSuppliers, type ReservedOrder } from './stockRecords';

const material = (id: number, fields: Partial<Material> = {}): Material => ({
  id,
  name: `Матеріал ${id}`,
  category: 'Плівка',
  subCategory: 'PP',
  unit: 'м.кв',
  pricePerUnit: 0,
  minQuantity: 0,
  quantity: 0,
  averagePrice: 0,
  ...fields,
});

const reserving = (id: number, materialsJson: string): ReservedOrder =>
  decodeReservedOrders([{ Id: id, OrderNumber: `ЗМ-${id}`, OrderStatus: 'Новий', MaterialsJson: materialsJson }])[0]!;

describe('stock records read from the back-end', () => {
  afterEach(() => vi.restoreAllMocks());

  it('reads suppliers from a bare array and from an object holding it in `value`', () => {
    const suppliers = [{ Id: 1, Name: 'Папір-Трейд' }, { Id: 'x' }, { Id: 2, Name: 7 }];
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const expected = [
      { Id: 1, Name: 'Папір-Трейд' },
      { Id: 2, Name: '7' },
    ];
    expect(decodeSuppliers(suppliers)).toEqual(expected);
    expect(decodeSuppliers({ value: suppliers })).toEqual(expected);
    expect(decodeSuppliers({ error: 'no' })).toEqual([]);
  });

  it.each([
    ['PascalCase', '[{"MaterialId":4,"MaterialName":"Папір","CalculatedQuantity":"12.5","Unit":"м.кв"}]'],
    ['camelCase', '[{"materialId":4,"materialName":"Папір","calculatedQuantity":12.5,"unit":"м.кв"}]'],
  ])('reads reservation lines written in %s', (_, json) => {
    expect(decodeMaterialLines(json)).toEqual([{ MaterialId: 4, MaterialName: 'Папір', CalculatedQuantity: 12.5, Unit: 'м.кв' }]);
  });

  it.each([['not json'], [''], ['{"MaterialId":1}'], [null], ['[1, null, "x"]']])('reads %j as no lines, silently', (json) => {
    const warn = vi.spyOn(console, 'warn');
    expect(decodeMaterialLines(json)).toEqual([]);
    expect(warn).not.toHaveBeenCalled();
  });

  it('fills what a history entry lacks and keeps absent optional fields null', () => {
    const [entry] = decodeStockHistory([{ Id: 3, OperationType: 'OUT', Quantity: '2.5', MaterialId: 9 }]);
    expect(entry).toMatchObject({ Id: 3, OperationType: 'OUT', Quantity: 2.5, Price: 0, Manager: '', SupplierId: null, Comment: null });
  });
});

describe('balances by category', () => {
  it('values a line at the average price, else the last price, else nothing', () => {
    expect(unitPriceOf(material(1, { averagePrice: 0, pricePerUnit: 12.5 }))).toBe(12.5);
    expect(unitPriceOf(material(1, { averagePrice: 10, pricePerUnit: 12.5 }))).toBe(10);
    const [line] = balanceLines([material(1, { quantity: 7, averagePrice: 0, pricePerUnit: 0 })], [], []);
    expect(line!.lineSum).toBe(0);
  });

  it('adds reservations by id or by exact name, each line once', () => {
    const target = material(5, { name: 'Папір Raflacoat', quantity: 40 });
    const orders = [
      reserving(1, '[{"MaterialId":5,"MaterialName":"Папір Raflacoat","CalculatedQuantity":30}]'),
      reserving(2, '[{"materialName":"Папір Raflacoat","calculatedQuantity":20}]'),
      reserving(
        3,
        '[{"MaterialId":6,"MaterialName":"","CalculatedQuantity":100},{"MaterialId":6,"MaterialName":"папір raflacoat","CalculatedQuantity":100}]',
      ),
      reserving(4, 'зламаний JSON'),
      reserving(5, '[{"MaterialId":5,"CalculatedQuantity":null}]'),
    ];
    const [line] = balanceLines([target], [], orders);
    expect(line).toMatchObject({ reserved: 50, free: -10 });
  });

  it.each([
    ['кг', 0.33, 0.08, 100, 3788],
    ['КГ', 0.33, 0.08, 100, 3788],
    ['кг', 0.33, 0, 100, 0],
    ['м.кв', 0.33, 0, 100, 303],
    ['м.кв', 0, 0.08, 100, 0],
    ['шт', null, null, 100, 0],
    ['м.кв', 0.2, 0, 0.1, 1],
  ])('a balance in %s at width %s, mass %s, quantity %s is %s linear metres', (unit, width, thickness, quantity, metres) => {
    expect(linearMetresOf(material(1, { unit, width, thickness, quantity }))).toBe(metres);
  });

  const suppliers = [{ Id: 7, Name: 'Етикет-Постач' }];
  const materials = [
    material(1, { category: 'Папір', subCategory: 'Крейдований', quantity: 10, averagePrice: 2 }),
    material(2, { category: '', subCategory: '', quantity: 1, pricePerUnit: 3, supplierId: 7 }),
    material(3, { category: 'Папір', subCategory: 'PP', quantity: 0, averagePrice: 5 }),
    material(4, { category: 'Плівка', subCategory: 'PP', quantity: 4.6, averagePrice: 1 }),
    material(5, { category: 'Папір', subCategory: 'Крейдований', quantity: 5, averagePrice: 1 }),
  ];
  const lines = balanceLines(materials, suppliers, []);

  it('groups in the order of first appearance and totals each group', () => {
    const groups = groupBalances(lines, '');
    expect(
      groups.map((group) => [group.name, group.total, group.subCategories.map((sub) => [sub.name, sub.total, sub.lines.length])]),
    ).toEqual([
      [
        'Папір',
        25,
        [
          ['Крейдований', 25, 2],
          ['PP', 0, 1],
        ],
      ],
      ['Без категорії', 3, [['Без підкатегорії', 3, 1]]],
      ['Плівка', 4.6, [['PP', 4.6, 1]]],
    ]);
  });

  it.each([
    ['  ЕТИКЕТ-постач ', [2]],
    ['pp', [3, 4]],
    ['папір', [1, 3, 5]],
    ['матеріал 4', [4]],
    ['без категорії', []],
  ])('searching %j finds materials %j by name, category, sub-category or supplier', (search, ids) => {
    const found = groupBalances(lines, search).flatMap((group) =>
      group.subCategories.flatMap((sub) => sub.lines.map((line) => line.material.id)),
    );
    expect(found.sort()).toEqual(ids);
  });

  it('counts the figures over every material', () => {
    expect(stockFigures(lines)).toEqual({ inStock: 4, value: 32.6, volume: 20.6 });
  });

  const rowNames = (rows: BalanceRow[]) =>
    rows.map((row) =>
      row.kind === 'material' ? row.line.material.id : `${row.kind === 'category' ? '' : '  '}${row.group.name}${row.expanded ? '−' : '+'}`,
    );

  it('shows a group’s rows only while it is expanded, and every group while searching', () => {
    const groups = groupBalances(lines, '');
    // "PP" is expanded under "Плівка" only: the same sub-category under "Папір" stays shut.
    const expandedSubs = new Set([subCategoryKey('Плівка', 'PP'), subCategoryKey('Папір', 'Крейдований')]);
    expect(rowNames(visibleBalanceRows(groups, new Set(['Папір', 'Плівка']), expandedSubs, false))).toEqual([
      'Папір−',
      '  Крейдований−',
      1,
      5,
      '  PP+',
      'Без категорії+',
      'Плівка−',
      '  PP−',
      4,
    ]);
    const searched = groupBalances(lines, 'pp');
    expect(rowNames(visibleBalanceRows(searched, new Set(), new Set(), true))).toEqual(['Папір−', '  PP−', 3, 'Плівка−', '  PP−', 4]);
  });
});

describe('CSV export', () => {
  it('writes a byte-order mark, ";" separators, CR LF line ends and quotes only fields that need it', () => {
    expect(csvText([['a;b', 'він сказав "так"', 'рядок\nдругий', 'просто'], ['1,5']])).toBe(
      '\uFEFF"a;b";"він сказав ""так""";"рядок\nдругий";просто\r\n1,5\r\n',
    );
  });

  it('exports every material the search selects, whatever is folded, with decimal commas and its groups', () => {
    const odd = material(9, {
      name: 'Плівка; "біла"\nматова',
      category: 'Плівка',
      subCategory: 'PE',
      width: 0.33,
      quantity: 1234.5,
      averagePrice: 2.5,
      unit: 'кг',
      thickness: 0.08,
      supplierId: 7,
    });
    const groups = groupBalances(balanceLines([odd, material(10, { category: 'Папір' })], [{ Id: 7, Name: 'Постач' }], []), 'плівка');
    const [header, row, ...rest] = balancesCsv(groups).slice(1).split('\r\n');
    expect(header!.split(';')).toHaveLength(14);
    expect(row).toBe('"Плівка; ""біла""\nматова";Плівка;PE;0,330;1234,500;0,000;1234,500;кг;46761;0,080;;2,50;3086,25;Постач');
    expect(rest).toEqual(['']);
  });
});
