import { decodeAniloxes } from '../../records/decode';
import { resourceRequests } from './resource';

export const aniloxRequests = resourceRequests('Aniloxes', decodeAniloxes);
