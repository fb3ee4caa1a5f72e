import { api, type ApiOutcome } from '../frame/request';
import {
  decodeReservedOrders,
  decodeStockHistory,
  decodeSuppliers,
  type ReservedOrder,
  type StockHistoryEntry,
  type StockOperation,
  type Supplier,
} from './stockRecords';

// The stock calls of the warehouse: its lists and its changes. Writes ignore
// the success body (the section reloads its lists after every change), except
// a receipt's: where the back-end booked it decides which material its rolls
// belong to.

export const stockRequests = {
  /** Every material's booked operations. */
  history: async (): Promise<ApiOutcome<StockHistoryEntry[]>> => api.list('/api/Stock/history', decodeStockHistory),
  historyOf: async (materialId: number): Promise<ApiOutcome<StockHistoryEntry[]>> =>
    api.list(`/api/Stock/history?materialId=${encodeURIComponent(materialId)}`, decodeStockHistory),
  suppliers: async (): Promise<ApiOutcome<Supplier[]>> => api.list('/api/Stock/suppliers', decodeSuppliers),
  /** The orders that hold materials, with their lines. */
  reservedOrders: async (): Promise<ApiOutcome<ReservedOrder[]>> =>
    api.list('/api/CalculatedOrders/reserved-materials', decodeReservedOrders),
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
