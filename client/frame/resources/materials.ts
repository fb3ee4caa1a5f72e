import { decodeMaterials } from '../../records/decode';
import { resourceRequests } from './resourceRequests';

export const materialRequests = resourceRequests('Materials', decodeMaterials);
