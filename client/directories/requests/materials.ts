import { decodeMaterials } from '../../records/decode';
import { resourceRequests } from './resource';

export const materialRequests = resourceRequests('Materials', decodeMaterials);
