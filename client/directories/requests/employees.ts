import { decodeEmployees } from '../../records/decode';
import { resourceRequests } from './resource';

export const employeeRequests = resourceRequests('Employees', decodeEmployees);
