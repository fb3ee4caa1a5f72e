import { api, decoded, type ApiOutcome } from '../frame/request';
import { decodeRacks, decodeRoll, decodeRollMoves, decodeRolls, type NewRoll, type Rack, type Roll, type RollMove } from './wmsRecords';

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

/** A call on one roll, by its barcode as one path segment; an unusable barcode is refused here. */
const onRoll = async <T>(barcode: string, call: (segment: string) => Promise<ApiOutcome<T>>): Promise<ApiOutcome<T>> =>
  usableSegment(barcode)
    ? call(encodeURIComponent(barcode))
    : { kind: 'refused', status: 0, text: `Некоректний штрихкод рулону: "${barcode}"` };

export const wmsRequests = {
  racks: async (): Promise<ApiOutcome<Rack[]>> => api.list('/api/Wms/racks', decodeRacks),
  rolls: async (): Promise<ApiOutcome<Roll[]>> => api.list('/api/Wms/rolls', decodeRolls),
  createRack: (rack: NewRack) => api.post('/api/Wms/racks', rack, { read: 'none' }),
  removeRack: (id: number) => api.delete(`/api/Wms/racks/${encodeURIComponent(id)}`, { read: 'none' }),
  removeRoll: (barcode: string): Promise<ApiOutcome> => onRoll(barcode, (roll) => api.delete(`/api/Wms/rolls/${roll}`, { read: 'none' })),
  createRolls: async (rolls: readonly NewRoll[]): Promise<ApiOutcome<Roll[]>> =>
    decoded(await api.post('/api/Wms/rolls/bulk', rolls), decodeRolls),
  /** Puts a roll on a location, or off its shelf with null; answers the roll as it now is. */
  placeRoll: (barcode: string, rackId: number | null): Promise<ApiOutcome<Roll | null>> =>
    onRoll(barcode, async (roll) => decoded(await api.put(`/api/Wms/rolls/${roll}/location`, { RackId: rackId }), decodeRoll)),
  /** The roll's moves, newest first. */
  rollMoves: (barcode: string): Promise<ApiOutcome<RollMove[]>> =>
    onRoll(barcode, async (roll) => api.list(`/api/Wms/rolls/${roll}/moves`, decodeRollMoves)),
};
