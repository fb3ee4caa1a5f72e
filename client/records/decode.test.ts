import { afterEach, describe, expect, it, vi } from 'vitest';
import { decodeClients, decodeMaterials, decodeWorkingDie, decodeWorkingDies } from './decode';

describe('reference record decoders', () => {
  afterEach(() => vi.restoreAllMocks());

  it.each([null, {}, 'oops', 42])('reads %j instead of a list as an empty list, with a warning', (answer) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(decodeMaterials(answer)).toEqual([]);
    expect(warn).toHaveBeenCalled();
  });

  it('keeps every field as loaded, so an update sends the unseen ones back unchanged', () => {
    const loaded = {
      id: 3,
      name: 'Напівглянець / 0.330',
      category: 'Самоклейка',
      pricePerUnit: 21.5,
      minQuantity: 100,
      quantity: 812.25,
      averagePrice: 20.75,
      width: 0.33,
      supplierId: 2,
      futureField: { any: 'thing' },
    };
    expect(decodeMaterials([loaded])).toEqual([loaded]);
  });

  it('falls back for wrong-typed fields and leaves out entries that are no records', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const dies = decodeWorkingDies([
      {
        id: 1,
        name: 5,
        z: '88',
        lengthRepeat: 'abc',
        heightFormat: null,
        webWidth: 330,
        gapRepeat: 'x',
        orderName: 12,
        imageBase64: 'HAS_IMAGE',
      },
      { name: 'no id' },
      { id: 'seven' },
      'text',
      null,
    ]);
    expect(dies).toEqual([
      {
        id: 1,
        name: '5',
        z: 88,
        lengthRepeat: 0,
        heightFormat: 0,
        webWidth: 330,
        gapRepeat: null,
        orderName: '12',
        imageBase64: 'HAS_IMAGE',
      },
    ]);
    expect(decodeWorkingDie('not a die')).toBeNull();
  });

  it('gives a customer without a manager a null manager', () => {
    expect(decodeClients([{ id: 1, name: 'Лан', clientCode: 7 }])[0]).toMatchObject({ managerId: null });
    expect(decodeClients([{ id: 1, name: 'Лан', clientCode: 7, managerId: 'x' }])[0].managerId).toBeNull();
  });
});
