import { describe, expect, it } from 'vitest';
import type { ProcurementRequest } from '../records/procurement';
import { requestSearchIndex, searchRequests } from './requestSearch';

const request = (Id: number, fields: Partial<ProcurementRequest>): ProcurementRequest => ({
  Id,
  CreatedAt: null,
  OrderNumber: null,
  ClientName: null,
  OrderName: null,
  MaterialName: '',
  RequiredQuantity: 0,
  Unit: '',
  Status: null,
  Notes: null,
  ...fields,
});

const REQUESTS = [
  request(17, { MaterialName: 'Папір Крейдований', OrderNumber: 'ЗМ-2041', ClientName: 'ТОВ «Медок»', Status: 'Нова' }),
  request(205, { MaterialName: 'Плівка PP біла', OrderName: 'Етикетка сир', Status: 'В роботі', Notes: 'Терміново' }),
  request(3, { MaterialName: 'Фольга' }),
];

describe('request search', () => {
  const index = requestSearchIndex(REQUESTS);
  it.each([
    { text: '', ids: [17, 205, 3] },
    { text: '   ', ids: [17, 205, 3] },
    { text: '  КРЕЙД ', ids: [17] },
    { text: '05', ids: [205] },
    { text: '2041', ids: [17] },
    { text: 'медок', ids: [17] },
    { text: 'сир', ids: [205] },
    { text: 'терміново', ids: [205] },
    { text: 'нова', ids: [17] },
    { text: 'в роботі', ids: [205] },
    { text: 'null', ids: [] },
    { text: 'x', ids: [] },
  ])('"$text" finds $ids', ({ text, ids }) => {
    expect(searchRequests(REQUESTS, index, text).map((found) => found.Id)).toEqual(ids);
  });
});
