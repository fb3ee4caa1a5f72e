import { decodeAniloxes } from '../../records/decode';
import { resourceRequests } from './resourceRequests';

export const aniloxRequests = resourceRequests('Aniloxes', decodeAniloxes);
