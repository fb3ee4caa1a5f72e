import { buildSearchIndex, filterRecords, type SearchIndex } from '../ui/search';
import type { ProcurementRequest } from '../records/procurement';

// The search over the requests: the number and the texts a supply manager
// knows a request by. A missing field adds nothing, so a request without a
// status is not found by the word "нова" its badge shows.

const SEARCHED: readonly (keyof ProcurementRequest)[] = ['Id', 'MaterialName', 'OrderNumber', 'ClientName', 'OrderName', 'Status', 'Notes'];

export const requestSearchIndex = (requests: readonly ProcurementRequest[]): SearchIndex<ProcurementRequest> =>
  buildSearchIndex(requests, SEARCHED);

/** The requests that pass the search, in list order; a blank search passes all. */
export function searchRequests(
  requests: readonly ProcurementRequest[],
  index: SearchIndex<ProcurementRequest>,
  text: string,
): readonly ProcurementRequest[] {
  return filterRecords(requests, index, text.trim());
}
