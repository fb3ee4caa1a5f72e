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

async function list(path: string): Promise<ListOutcome<RepeatOrder>> {
  return api.list(path, decodeRepeatOrders);
}

export const listRepeatOrders = () => list('/api/RepeatOrders');
export const listTemplates = () => list('/api/RepeatOrders/templates');
export const deleteTemplate = (id: number): Promise<ApiOutcome> => api.delete(`/api/RepeatOrders/${id}`, { read: 'none' });
