import { api, decoded, type ApiOutcome } from '../frame/request';
import { decodeRacks, decodeRolls, type NewRoll, type Rack, type Roll } from './wmsRecords';

// The calls of the warehouse-location service. The request helper adds the
// access header to every path under /api/Wms/. Writes ignore the success
// body except the bulk creation of rolls: the section reloads after a change.

export interface NewRack {
  Name: string;
  Barcode: string;
  Description: string;
}

/**
 * A barcode is the last segment of the removal path. Empty, "." and ".."
 * would be read by the URL as no segment or a step up to another resource,
 * whatever their encoding, so such a barcode never leaves the client.
 */
const usableSegment = (text: string) => text !== '' && text !== '.' && text !== '..';

export const wmsRequests = {
  racks: async (): Promise<ApiOutcome<Rack[]>> => decoded(await api.get('/api/Wms/racks'), decodeRacks),
  rolls: async (): Promise<ApiOutcome<Roll[]>> => decoded(await api.get('/api/Wms/rolls'), decodeRolls),
  createRack: (rack: NewRack) => api.post('/api/Wms/racks', rack, { read: 'none' }),
  removeRack: (id: number) => api.delete(`/api/Wms/racks/${encodeURIComponent(id)}`, { read: 'none' }),
  removeRoll: async (barcode: string): Promise<ApiOutcome> =>
    usableSegment(barcode)
      ? api.delete(`/api/Wms/rolls/${encodeURIComponent(barcode)}`, { read: 'none' })
      : { kind: 'refused', status: 0, text: `Некоректний штрихкод рулону: "${barcode}"` },
  createRolls: async (rolls: readonly NewRoll[]): Promise<ApiOutcome<Roll[]>> =>
    decoded(await api.post('/api/Wms/rolls/bulk', rolls), decodeRolls),
};
