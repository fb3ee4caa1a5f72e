import { decodeRaports } from '../../records/decode';
import { resourceRequests } from './resourceRequests';

/** Print repeats are read only: the directories only list them. */
export const listRaports = resourceRequests('Raports', decodeRaports).list;
