import type { ProcurementRequest } from '../../records/procurement';
import { formatUkrainian } from '../../ui/format';

// What an order waiting for materials lacks: its purchase requests that are
// still open. The back-end makes one per short material when the order is
// sent to the print plan, asking for what the free stock does not cover.

export const WAITING_FOR_MATERIALS = 'Очікування матеріалів';

/** Statuses of a request still to be covered; one without a status is a new one. */
const OPEN_STATUSES: ReadonlySet<string | null> = new Set([null, 'Нова', 'Замовлено', 'В роботі']);

export interface Shortage {
  readonly material: string;
  readonly quantity: number;
  readonly unit: string;
}

export function shortagesOf(requests: readonly ProcurementRequest[], orderNumber: string): Shortage[] {
  return requests
    .filter((request) => request.OrderNumber === orderNumber && OPEN_STATUSES.has(request.Status))
    .map((request) => ({ material: request.MaterialName, quantity: request.RequiredQuantity, unit: request.Unit }));
}

export const shortageLine = (shortage: Shortage): string =>
  `${shortage.material}: ${formatUkrainian(shortage.quantity)} ${shortage.unit}`.trimEnd();
