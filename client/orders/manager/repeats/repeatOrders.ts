import type { ListReading } from '../../../frame/listDecoding';
import { api, type ApiOutcome } from '../../../frame/request';
import type { ListOutcome } from '../../../frame/resources/resourceRequests';
import { recordReader } from '../../../records/decode';

// Executed work orders and label templates: both lists hold the same record,
// whose `jsonData` carries the job's parameters.

export interface RepeatOrder {
  id: number;
  orderNumber: string;
  creationDate: string;
  clientName: string;
  orderName: string;
  formatName: string;
  quantity: number;
  /** Hryvnias. */
  finalPrice: number;
  /** All materials of the job, one a line. */
  usedMaterials: string;
  processes: string;
  manager: string;
  /** Work-order parameters or a calculator snapshot, as JSON text. */
  jsonData: string;
}

export const decodeRepeatOrders = recordReader<RepeatOrder>('RepeatOrders', {
  orderNumber: 'text',
  creationDate: 'text',
  clientName: 'text',
  orderName: 'text',
  formatName: 'text',
  quantity: 'number',
  finalPrice: 'number',
  usedMaterials: 'text',
  processes: 'text',
  manager: 'text',
  jsonData: 'text',
}).list;

async function list(path: string, reading?: ListReading<RepeatOrder>): Promise<ListOutcome<RepeatOrder>> {
  return api.list(path, decodeRepeatOrders, reading);
}

export const listRepeatOrders = (reading?: ListReading<RepeatOrder>) => list('/api/RepeatOrders', reading);
export const listTemplates = (reading?: ListReading<RepeatOrder>) => list('/api/RepeatOrders/templates', reading);
export const deleteTemplate = (id: number): Promise<ApiOutcome> => api.delete(`/api/RepeatOrders/${id}`, { read: 'none' });
