import type { Material } from '../records/reference';
import { roundHalfUp } from '../ui/format';
import { searchKey } from '../ui/search';
import type { ReservedOrder, Supplier } from './stockRecords';

// The balances by category and sub-category, with reserved and free
// quantities and values. Pure: the screen recomputes them from its lists and
// the search text. Lookups go through maps, so thousands of materials and
// reservation lines cost one pass each.

export const NO_CATEGORY = 'Без категорії';
export const NO_SUB_CATEGORY = 'Без підкатегорії';

/** One material as the balances show it. */
export interface BalanceLine {
  readonly material: Material;
  readonly supplierName: string;
  readonly quantity: number;
  readonly unitPrice: number;
  readonly lineSum: number;
  readonly reserved: number;
  readonly free: number;
  readonly linearMetres: number;
  /** Lower-case name, category, sub-category and supplier, for the search. */
  readonly searchKey: string;
}

export interface SubCategoryGroup {
  readonly name: string;
  /** Category and sub-category together: equal names under two categories are two groups. */
  readonly key: string;
  total: number;
  readonly lines: BalanceLine[];
}

export interface CategoryGroup {
  readonly name: string;
  total: number;
  readonly subCategories: SubCategoryGroup[];
}

const positive = (value: number | null | undefined): value is number => typeof value === 'number' && value > 0;

/** Average price, else the last purchase price, else 0; a zero counts as missing. */
export function unitPriceOf(material: Material): number {
  return material.averagePrice || material.pricePerUnit || 0;
}

export const isKilograms = (unit: string | null | undefined): boolean => (unit ?? '').toLowerCase() === 'кг';

/**
 * Metres of roll the balance makes: quantity ÷ width, and for stock kept in
 * kilograms quantity ÷ mass per area ÷ width. 0 when width (or, for kilograms,
 * mass per area) is unknown.
 */
export function linearMetresOf(material: Material): number {
  const width = material.width;
  if (!positive(width)) return 0;
  const quantity = material.quantity ?? 0;
  if (isKilograms(material.unit)) {
    return positive(material.thickness) ? roundHalfUp(quantity / material.thickness / width) : 0;
  }
  return roundHalfUp(quantity / width);
}

export const subCategoryKey = (category: string, subCategory: string) => `${category}\u0000${subCategory}`;

/**
 * The reserved quantity of each material: a reservation line counts for a
 * material when its id matches, or when its name is not empty and matches
 * exactly. A line that matches by both counts once.
 */
export function reservedQuantities(orders: readonly ReservedOrder[]): (material: Material) => number {
  const byId = new Map<number, number>();
  const byName = new Map<string, number>();
  const byBoth = new Map<string, number>();
  const add = <K>(map: Map<K, number>, key: K, quantity: number) => map.set(key, (map.get(key) ?? 0) + quantity);
  for (const order of orders) {
    for (const line of order.Materials) {
      const quantity = line.CalculatedQuantity;
      if (line.MaterialId !== null) add(byId, line.MaterialId, quantity);
      if (line.MaterialName !== '') add(byName, line.MaterialName, quantity);
      if (line.MaterialId !== null && line.MaterialName !== '') add(byBoth, `${line.MaterialId}\u0000${line.MaterialName}`, quantity);
    }
  }
  return (material) =>
    (byId.get(material.id) ?? 0) +
    (material.name !== '' ? (byName.get(material.name) ?? 0) - (byBoth.get(`${material.id}\u0000${material.name}`) ?? 0) : 0);
}

/** Every material's line, in the order served; made once per load. */
export function balanceLines(
  materials: readonly Material[],
  suppliers: readonly Supplier[],
  reservedOrders: readonly ReservedOrder[],
): BalanceLine[] {
  const supplierNames = new Map(suppliers.map((supplier) => [supplier.Id, supplier.Name]));
  const reservedOf = reservedQuantities(reservedOrders);
  return materials.map((material) => {
    const supplierName = (material.supplierId != null && supplierNames.get(material.supplierId)) || '';
    const quantity = material.quantity ?? 0;
    const unitPrice = unitPriceOf(material);
    const reserved = reservedOf(material);
    return new Line(material, supplierName, quantity, unitPrice, reserved);
  });
}

const SEARCHED = ['name', 'category', 'subCategory', 'supplierName'] as const;

class Line implements BalanceLine {
  readonly lineSum: number;
  readonly free: number;
  readonly linearMetres: number;
  private key: string | undefined;

  constructor(
    readonly material: Material,
    readonly supplierName: string,
    readonly quantity: number,
    readonly unitPrice: number,
    readonly reserved: number,
  ) {
    this.lineSum = quantity * unitPrice;
    this.free = quantity - reserved;
    this.linearMetres = linearMetresOf(material);
  }

  // Made on the first search: the lines are made again as each of their
  // lists arrives, and the balances open with no search.
  get searchKey(): string {
    const { name, category, subCategory } = this.material;
    return (this.key ??= searchKey({ name, category, subCategory, supplierName: this.supplierName }, SEARCHED));
  }
}

/** The search text as the balances match it: trimmed and lower-cased. */
export const balanceSearchNeedle = (searchText: string) => searchText.trim().toLowerCase();

/** Lines matching the search, grouped; groups keep the order in which they first appear. */
export function groupBalances(lines: readonly BalanceLine[], searchText: string): CategoryGroup[] {
  const needle = balanceSearchNeedle(searchText);
  const categories = new Map<string, CategoryGroup>();
  const subCategories = new Map<string, SubCategoryGroup>();
  for (const line of lines) {
    if (needle !== '' && !line.searchKey.includes(needle)) continue;
    const categoryName = line.material.category || NO_CATEGORY;
    const subCategoryName = line.material.subCategory || NO_SUB_CATEGORY;
    let category = categories.get(categoryName);
    if (!category) {
      category = { name: categoryName, total: 0, subCategories: [] };
      categories.set(categoryName, category);
    }
    const key = subCategoryKey(categoryName, subCategoryName);
    let subCategory = subCategories.get(key);
    if (!subCategory) {
      subCategory = { name: subCategoryName, key, total: 0, lines: [] };
      subCategories.set(key, subCategory);
      category.subCategories.push(subCategory);
    }
    subCategory.lines.push(line);
    subCategory.total += line.lineSum;
    category.total += line.lineSum;
  }
  return [...categories.values()];
}

/** The figures above the table, over all materials whatever the search. */
export interface StockFigures {
  readonly inStock: number;
  readonly value: number;
  readonly volume: number;
}

export function stockFigures(lines: readonly BalanceLine[]): StockFigures {
  let inStock = 0;
  let value = 0;
  let volume = 0;
  for (const line of lines) {
    if (line.quantity > 0) inStock++;
    value += line.lineSum;
    volume += line.quantity;
  }
  return { inStock, value, volume };
}

/** One row of the table as it is drawn: a group's heading or a material. */
export type BalanceRow =
  | { readonly kind: 'category'; readonly group: CategoryGroup; readonly expanded: boolean }
  | { readonly kind: 'subCategory'; readonly group: SubCategoryGroup; readonly expanded: boolean }
  | { readonly kind: 'material'; readonly line: BalanceLine };

/**
 * The rows shown: a group's rows follow its heading only while it is
 * expanded, and while searching every group is shown expanded.
 */
export function visibleBalanceRows(
  groups: readonly CategoryGroup[],
  expandedCategories: ReadonlySet<string>,
  expandedSubCategories: ReadonlySet<string>,
  searching: boolean,
): BalanceRow[] {
  const rows: BalanceRow[] = [];
  for (const category of groups) {
    const categoryOpen = searching || expandedCategories.has(category.name);
    rows.push({ kind: 'category', group: category, expanded: categoryOpen });
    if (!categoryOpen) continue;
    for (const subCategory of category.subCategories) {
      const subOpen = searching || expandedSubCategories.has(subCategory.key);
      rows.push({ kind: 'subCategory', group: subCategory, expanded: subOpen });
      if (subOpen) for (const line of subCategory.lines) rows.push({ kind: 'material', line });
    }
  }
  return rows;
}
