import { api, type ApiOutcome } from '../request';

// The four calls every record resource answers. Writes ignore the success
// body: screens reload their list after a change instead of reading the
// answer, and an update may answer with an empty or non-JSON body.

export type ListOutcome<T> = ApiOutcome<T[]>;

export interface ResourceRequests<T> {
  readonly list: () => Promise<ListOutcome<T>>;
  readonly create: (record: unknown) => Promise<ApiOutcome>;
  readonly update: (id: number, record: unknown) => Promise<ApiOutcome>;
  readonly remove: (id: number) => Promise<ApiOutcome>;
}

export function resourceRequests<T>(resource: string, decodeList: (data: unknown) => T[]): ResourceRequests<T> {
  const path = `/api/${resource}`;
  return {
    list: () => api.list(path, decodeList),
    create: (record) => api.post(path, record, { read: 'none' }),
    update: (id, record) => api.put(`${path}/${id}`, record, { read: 'none' }),
    remove: (id) => api.delete(`${path}/${id}`, { read: 'none' }),
  };
}

/** Reads one record; null when the read fails or the answer is not a record. */
export async function readOne<T>(resource: string, id: number, decode: (data: unknown) => T | null): Promise<T | null> {
  const outcome = await api.get(`/api/${resource}/${id}`);
  if (outcome.kind !== 'ok') {
    console.warn(`Reading ${resource}/${id} failed:`, outcome.kind === 'refused' ? outcome.status : outcome.message);
    return null;
  }
  return decode(outcome.data);
}
