import { api, type ApiOutcome } from '../frame/request';
import { decodeStockHistory, type StockHistoryEntry, type StockOperation } from './stockRecords';

// The stock calls of the warehouse. Writes ignore the success body: the
// section reloads its lists after every change.

export const stockRequests = {
  historyOf: async (materialId: number): Promise<ApiOutcome<StockHistoryEntry[]>> => {
    const outcome = await api.get(`/api/Stock/history?materialId=${encodeURIComponent(materialId)}`);
    return outcome.kind === 'ok' ? { ...outcome, data: decodeStockHistory(outcome.data) } : outcome;
  },
  book: (operation: StockOperation) => api.post('/api/Stock/operation', operation, { read: 'none' }),
  removeMaterial: (materialId: number) => api.delete(`/api/Stock/materials/${encodeURIComponent(materialId)}`, { read: 'none' }),
};

/** A chosen calendar day (YYYY-MM-DD) as the back-end takes dates: that day at 00:00 UTC. */
export const dayAsTimestamp = (day: string): string | null => (day === '' ? null : `${day}T00:00:00.000Z`);

/** Today's calendar day in UTC, as a date field holds it. */
export const todayUtc = (now = new Date()): string => now.toISOString().slice(0, 10);
