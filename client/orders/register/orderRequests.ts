import type { ListReading } from '../../frame/listDecoding';
import { api, type ApiOutcome } from '../../frame/request';
import type { ListOutcome } from '../../frame/resources/resourceRequests';
import { decodeCalculatedOrders, type CalculatedOrder } from './calculatedOrder';

// The register's calls on /api/CalculatedOrders. Changes carry no body and
// their answers are not read: the register reloads the list after each one.

const PATH = '/api/CalculatedOrders';

export type ApprovalRole = 'tech' | 'fin';

export const orderRequests = {
  list: async (reading?: ListReading<CalculatedOrder>): Promise<ListOutcome<CalculatedOrder>> =>
    api.list(PATH, decodeCalculatedOrders, reading),
  remove: (id: number): Promise<ApiOutcome> => api.delete(`${PATH}/${id}`, { read: 'none' }),
  setStatus: (id: number, status: string): Promise<ApiOutcome> =>
    api.put(`${PATH}/${id}/status?status=${encodeURIComponent(status)}`, undefined, { read: 'none' }),
  approve: (id: number, role: ApprovalRole): Promise<ApiOutcome> =>
    api.put(`${PATH}/${id}/approve?role=${role}`, undefined, { read: 'none' }),
  sendToProduction: (id: number): Promise<ApiOutcome> => api.put(`${PATH}/${id}/send-to-production`, undefined, { read: 'none' }),
  /** The mockup's picture source (a data URL), or null when there is none or it can't be read. */
  mockup: async (id: number, signal?: AbortSignal): Promise<string | null> => {
    const outcome = await api.get<unknown>(`${PATH}/${id}/mockup`, { signal });
    if (outcome.kind !== 'ok') {
      if (!signal?.aborted) console.warn('Failed to load mockup', outcome.kind === 'refused' ? outcome.status : outcome.message);
      return null;
    }
    const data = outcome.data;
    const source = typeof data === 'object' && data !== null ? (data as Record<string, unknown>).mockupBase64 : null;
    return typeof source === 'string' && source !== '' ? source : null;
  },
};
