import { decodeClients } from '../../records/decode';
import { resourceRequests } from './resourceRequests';

export const clientRequests = resourceRequests('Clients', decodeClients);
