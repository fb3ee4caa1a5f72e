import { api, decoded, type ApiOutcome } from '../frame/request';
import { listPurchaseRequests } from '../frame/resources/purchaseRequests';
import { decodeCount, decodeOffer, type SubstituteOffer, type Substitution } from '../records/procurement';

// The procurement calls. Writes ignore the success body except for the
// counts the two analyses report; the screen reloads its list after each.

export const procurementRequests = {
  list: listPurchaseRequests,
  setStatus: (id: number, status: string) =>
    api.put(`/api/Procurement/${encodeURIComponent(id)}/status?status=${encodeURIComponent(status)}`, undefined, { read: 'none' }),
  coverFromStock: async (): Promise<ApiOutcome<number>> =>
    decoded(await api.post('/api/Procurement/auto-resolve'), (data) => decodeCount(data, 'resolvedCount')),
  analyseShortages: async (): Promise<ApiOutcome<number>> =>
    decoded(await api.post('/api/Procurement/predictive-scan'), (data) => decodeCount(data, 'CreatedRequests')),
  offer: async (id: number): Promise<ApiOutcome<SubstituteOffer | null>> =>
    decoded(await api.get(`/api/Procurement/substitutes/${encodeURIComponent(id)}`), decodeOffer),
  substitute: (requestId: number, substitutions: readonly Substitution[]) =>
    api.post('/api/Procurement/substitute', { requestId, substitutions }, { read: 'none' }),
};
