import type { Choice } from '../../ui/ChoiceButtons';
import { buildSearchIndex, filterRecords, type SearchIndex } from '../../ui/search';
import type { CalculatedOrder } from './calculatedOrder';

// Which orders the register shows: the chosen filter compares the stored
// status (an order without one passes only "all"), and the search text is a
// case-insensitive substring of the number, customer, job or manager.

export type OrderFilter = 'all' | 'active' | 'Новий' | 'План друку' | 'В друці' | 'completed';

export const ORDER_FILTERS: readonly Choice<OrderFilter>[] = [
  { id: 'all', label: 'Всі замовлення' },
  { id: 'active', label: 'У виробництві / Активні' },
  { id: 'Новий', label: 'Нові' },
  { id: 'План друку', label: 'План друку' },
  { id: 'В друці', label: 'В друці' },
  { id: 'completed', label: 'Виконані / Архів' },
];

const ACTIVE = new Set(['Новий', 'Затверджено', 'Очікування матеріалів', 'План друку', 'В друці']);
const COMPLETED = new Set(['Виконаний', 'Відвантажений', 'Архів']);

export function passesFilter(status: string | null, filter: OrderFilter): boolean {
  switch (filter) {
    case 'all':
      return true;
    case 'active':
      return status !== null && ACTIVE.has(status);
    case 'completed':
      return status !== null && COMPLETED.has(status);
    default:
      return status === filter;
  }
}

const SEARCH_FIELDS = ['orderNumber', 'clientName', 'orderName', 'manager'] as const;

export const orderSearchIndex = (orders: readonly CalculatedOrder[]): SearchIndex<CalculatedOrder> =>
  buildSearchIndex(orders, SEARCH_FIELDS);

export function visibleOrders(
  orders: readonly CalculatedOrder[],
  /** May be null while the search is empty. */
  index: SearchIndex<CalculatedOrder> | null,
  filter: OrderFilter,
  search: string,
): readonly CalculatedOrder[] {
  const found = index && search !== '' ? filterRecords(orders, index, search) : orders;
  return filter === 'all' ? found : found.filter((order) => passesFilter(order.orderStatus, filter));
}
