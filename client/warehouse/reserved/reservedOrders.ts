import type { Material } from '../../records/reference';
import { FIELD_SEPARATOR, filterRecords, searchKey, type SearchIndex } from '../../ui/search';
import type { ReservedOrder } from '../stockRecords';

// The reserved orders as the warehouse searches and reads them. Each order's
// search text (its number, name, customer, status and the names of its
// materials, lower-cased) is made once per load, so a keystroke over a
// thousand orders is a substring test per order.

const SEARCHED: readonly (keyof ReservedOrder)[] = ['OrderNumber', 'OrderName', 'ClientName', 'OrderStatus'];

export function reservedSearchIndex(orders: readonly ReservedOrder[]): SearchIndex<ReservedOrder> {
  return new Map(
    orders.map((order) => {
      const parts = [searchKey(order, SEARCHED)];
      for (const line of order.Materials) if (line.MaterialName !== '') parts.push(line.MaterialName.toLowerCase());
      return [order, parts.join(FIELD_SEPARATOR)];
    }),
  );
}

/** The text is matched as typed (a blank counts), ignoring letter case. */
export const searchReservedOrders = (
  orders: readonly ReservedOrder[],
  index: SearchIndex<ReservedOrder>,
  searchText: string,
): readonly ReservedOrder[] => filterRecords(orders, index, searchText);

/** One order holding a material, with what its first line for that material holds. */
export interface MaterialReserve {
  readonly order: ReservedOrder;
  readonly quantity: number;
}

/** The orders with a line on the material, by id or by its (non-empty) name. */
export function reservesOfMaterial(orders: readonly ReservedOrder[], material: Material): MaterialReserve[] {
  const reserves: MaterialReserve[] = [];
  for (const order of orders) {
    const line = order.Materials.find(
      (candidate) => candidate.MaterialId === material.id || (material.name !== '' && candidate.MaterialName === material.name),
    );
    if (line) reserves.push({ order, quantity: line.CalculatedQuantity });
  }
  return reserves;
}
