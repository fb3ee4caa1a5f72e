import { decodeMachineProfiles } from '../../records/decode';
import { resourceRequests } from './resource';

export const machineProfileRequests = resourceRequests('MachineProfiles', decodeMachineProfiles);
