import { decodeMachineProfiles } from '../../records/decode';
import { resourceRequests } from './resourceRequests';

export const machineProfileRequests = resourceRequests('MachineProfiles', decodeMachineProfiles);
