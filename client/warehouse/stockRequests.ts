import { api, type ApiOutcome } from '../frame/request';
import { decodeStockHistory, type StockHistoryEntry, type StockOperation } from './stockRecords';

// The stock calls of the warehouse. Writes ignore the success body (the
// section reloads its lists after every change), except a receipt's: where
// the back-end booked it decides which material its rolls belong to.

export const stockRequests = {
  historyOf: async (materialId: number): Promise<ApiOutcome<StockHistoryEntry[]>> => {
    const outcome = await api.get(`/api/Stock/history?materialId=${encodeURIComponent(materialId)}`);
    return outcome.kind === 'ok' ? { ...outcome, data: decodeStockHistory(outcome.data) } : outcome;
  },
  book: (operation: StockOperation) => api.post('/api/Stock/operation', operation, { read: 'none' }),
  /** A new receipt; the answer names the history entry and the material booked. */
  receive: (operation: StockOperation) => api.post('/api/Stock/operation', operation),
  /** A change of the booked receipt `entryId`; answers like `receive`. */
  changeReceipt: (entryId: number, operation: StockOperation) => api.put(`/api/Stock/history/${encodeURIComponent(entryId)}`, operation),
  removeReceipt: (entryId: number) => api.delete(`/api/Stock/history/${encodeURIComponent(entryId)}`, { read: 'none' }),
  /** Releases what the order holds; the order stays as it is otherwise. */
  cancelReservation: (orderId: number) =>
    api.post(`/api/CalculatedOrders/${encodeURIComponent(orderId)}/cancel-reserve`, undefined, { read: 'none' }),
  removeMaterial: (materialId: number) => api.delete(`/api/Stock/materials/${encodeURIComponent(materialId)}`, { read: 'none' }),
};

/** A chosen calendar day (YYYY-MM-DD) as the back-end takes dates: that day at 00:00 UTC. */
export const dayAsTimestamp = (day: string): string | null => (day === '' ? null : `${day}T00:00:00.000Z`);

/** Today's calendar day in UTC, as a date field holds it. */
export const todayUtc = (now = new Date()): string => now.toISOString().slice(0, 10);
