import { decodeEmployees } from '../../records/decode';
import { resourceRequests } from './resourceRequests';

export const employeeRequests = resourceRequests('Employees', decodeEmployees);
