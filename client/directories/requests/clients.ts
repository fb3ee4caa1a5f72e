import { decodeClients } from '../../records/decode';
import { resourceRequests } from './resource';

export const clientRequests = resourceRequests('Clients', decodeClients);
