import { decodeRequests, type ProcurementRequest } from '../../records/procurement';
import { api, type ApiOutcome } from '../request';

// The purchase requests: the procurement section works them, the orders
// register reads an order's own to say what it waits for.

export async function listPurchaseRequests(): Promise<ApiOutcome<ProcurementRequest[]>> {
  const outcome = await api.get('/api/Procurement');
  return outcome.kind === 'ok' ? { ...outcome, data: decodeRequests(outcome.data) } : outcome;
}
