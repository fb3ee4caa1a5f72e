import { recordReader } from '../../records/decode';

/** A launched order as the register lists it. */
export interface CalculatedOrder {
  readonly id: number;
  readonly orderNumber: string;
  /** Creation time as the back-end writes it (ISO text); "" when unknown. */
  readonly orderDate: string;
  readonly clientName: string;
  readonly orderName: string;
  readonly quantity: number;
  readonly estimatedPrintMeters: number | null;
  /** Missing prices read as 0, which is what the register shows for them. */
  readonly finalPrice: number;
  /** null for an order launched without one: shown as new, listed only under all orders. */
  readonly orderStatus: string | null;
  readonly isPrepressApproved: boolean;
  readonly isTechApproved: boolean;
  readonly isFinApproved: boolean;
  readonly orderDetailsText: string;
  readonly desiredShipDate: string | null;
  readonly manager: string;
  readonly printMachine: string | null;
}

const orders = recordReader<CalculatedOrder>('CalculatedOrders', {
  orderNumber: 'text',
  orderDate: 'text',
  clientName: 'text',
  orderName: 'text',
  quantity: 'number',
  estimatedPrintMeters: 'nullableNumber',
  finalPrice: 'number',
  orderStatus: 'nullableText',
  isPrepressApproved: 'flag',
  isTechApproved: 'flag',
  isFinApproved: 'flag',
  orderDetailsText: 'text',
  desiredShipDate: 'nullableText',
  manager: 'text',
  printMachine: 'nullableText',
});

export const decodeCalculatedOrders = orders.list;
