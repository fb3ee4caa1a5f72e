import { decodeRequests, type ProcurementRequest } from '../../records/procurement';
import { api } from '../request';
import type { ListOutcome } from './resourceRequests';

// The purchase requests: the procurement section works them, the orders
// register reads an order's own to say what it waits for.

export async function listPurchaseRequests(): Promise<ListOutcome<ProcurementRequest>> {
  return api.list('/api/Procurement', decodeRequests);
}
