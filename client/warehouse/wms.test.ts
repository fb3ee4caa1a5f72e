import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Material } from '../records/reference';
import { parseLocationName } from './locationName';
import { convertRollQuantity } from './rollQuantity';
import { decodeRacks, decodeRolls, type Roll } from './wmsRecords';
import { wmsRequests } from './wmsRequests';

const roll = (id: number, fields: Partial<Roll> = {}): Roll => ({
  Id: id,
  Barcode: `ROLL-${id}`,
  MaterialId: 1,
  MaterialName: `Матеріал ${id}`,
  MaterialUnit: 'кг',
  MaterialWidth: 0.5,
  MaterialThickness: 0.08,
  InitialQuantity: 100,
  CurrentQuantity: 100,
  Status: 'На складі',
  RackId: null,
  RackName: null,
  DateAdded: null,
  ...fields,
});

describe('warehouse-location records', () => {
  afterEach(() => vi.restoreAllMocks());

  it('reads locations in PascalCase or camelCase and leaves out entries without an id', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(
      decodeRacks([
        { Id: 1, Name: 'D-2-1', Barcode: 'RACK-0A1B2C3D', Description: 'верх' },
        { id: 2, name: 'E-1-1', barcode: 'RACK-00000001' },
        { Name: 'без id' },
        'x',
      ]),
    ).toEqual([
      { Id: 1, Name: 'D-2-1', Barcode: 'RACK-0A1B2C3D', Description: 'верх' },
      { Id: 2, Name: 'E-1-1', Barcode: 'RACK-00000001', Description: '' },
    ]);
    expect(decodeRacks({ error: 'no' })).toEqual([]);
  });

  it('reads rolls, with no location for a missing or non-integer RackId', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const [first, second] = decodeRolls([
      { Id: 5, Barcode: 'R5', MaterialId: '3', CurrentQuantity: '12.5', RackId: 7, RackName: 'D-1-1', DateAdded: '2026-01-02T10:00:00Z' },
      { Id: 6, Barcode: 'R6', RackId: 1.5, Status: null },
      { id: 7 },
    ]);
    expect(first).toMatchObject({ MaterialId: 3, CurrentQuantity: 12.5, InitialQuantity: 0, RackId: 7, RackName: 'D-1-1' });
    expect(second).toMatchObject({ RackId: null, RackName: null, Status: '', DateAdded: null });
    expect(decodeRolls(null)).toEqual([]);
  });
});

describe('location names', () => {
  it.each([
    ['D-2-1', 'D', 2, 1],
    ['D', 'D', 1, 1],
    ['D-3', 'D', 3, 1],
    ['D-0-0', 'D', 1, 1],
    [' B -  2x-03', 'B', 2, 3],
    ['B--4', 'B', 1, 4],
    ['B-x-y', 'B', 1, 1],
    ['', null, 1, 1],
    ['  -1-2', null, 1, 2],
    ['A-1-2-9', 'A', 1, 2],
  ])('%j is rack %j, shelf %d, place %d', (name, prefix, shelf, place) => {
    expect(parseLocationName(name)).toEqual({ prefix, shelf, place });
  });
});

describe('roll quantities', () => {
  const material = (id: number, fields: Partial<Material>): Material => ({
    id,
    name: `М${id}`,
    category: '',
    pricePerUnit: 0,
    minQuantity: 0,
    ...fields,
  });

  it.each([
    ['кг with mass per area', roll(1), { kilograms: 100, squareMetres: 1250, linearMetres: 2500 }],
    ['кг without mass per area', roll(1, { MaterialThickness: 0 }), { kilograms: 100, squareMetres: 0, linearMetres: 0 }],
    [
      'м.кв',
      roll(1, { MaterialUnit: 'м.кв', CurrentQuantity: 330, MaterialWidth: 0.33, MaterialThickness: 0.1 }),
      { kilograms: 33, squareMetres: 330, linearMetres: 1000 },
    ],
    ['М2 without width', roll(1, { MaterialUnit: 'М2', MaterialWidth: 0 }), { kilograms: 8, squareMetres: 100, linearMetres: 0 }],
    ['шт as linear metres', roll(1, { MaterialUnit: 'шт' }), { kilograms: 4, squareMetres: 50, linearMetres: 100 }],
    ['шт without width', roll(1, { MaterialUnit: 'шт', MaterialWidth: -1 }), { kilograms: 0, squareMetres: 0, linearMetres: 100 }],
  ])('a roll in %s', (_, subject, current) => {
    const figures = convertRollQuantity(subject, []);
    expect(figures.current.kilograms).toBeCloseTo(current.kilograms, 9);
    expect(figures.current.squareMetres).toBeCloseTo(current.squareMetres, 9);
    expect(figures.current.linearMetres).toBeCloseTo(current.linearMetres, 9);
  });

  it('takes what the roll leaves out from its material, else square metres', () => {
    const materials = [material(4, { unit: 'кг', width: 0.5, thickness: 0.08 })];
    const bare = roll(1, { MaterialId: 4, MaterialUnit: '', MaterialWidth: 0, MaterialThickness: 0, InitialQuantity: 200 });
    expect(convertRollQuantity(bare, materials)).toEqual({
      initial: { kilograms: 200, squareMetres: 2500, linearMetres: 5000 },
      current: { kilograms: 100, squareMetres: 1250, linearMetres: 2500 },
    });
    // The roll's own width wins over the material's; an unknown material leaves the default unit.
    expect(convertRollQuantity({ ...bare, MaterialWidth: 0.25 }, materials).current.linearMetres).toBe(5000);
    expect(convertRollQuantity({ ...bare, MaterialId: 99 }, materials).current).toEqual({
      kilograms: 0,
      squareMetres: 100,
      linearMetres: 0,
    });
  });
});

describe('warehouse-location calls', () => {
  afterEach(() => vi.unstubAllGlobals());

  const stubFetch = (body = '') => {
    const fetch = vi.fn(async (..._: [string, RequestInit]) => new Response(body, { status: 200 }));
    vi.stubGlobal('fetch', fetch);
    return fetch;
  };

  it('removes a roll by its barcode as one path segment, not by its id', async () => {
    const fetch = stubFetch();
    await wmsRequests.removeRoll('R/1 ?#%');
    const [url, init] = fetch.mock.calls[0]!;
    expect(url).toMatch(/\/api\/Wms\/rolls\/R%2F1%20%3F%23%25$/);
    expect(init.method).toBe('DELETE');
  });

  it.each(['', '.', '..'])('does not send a barcode %j that the URL would read as another path', async (barcode) => {
    const fetch = stubFetch();
    expect(await wmsRequests.removeRoll(barcode)).toMatchObject({ kind: 'refused' });
    expect(fetch).not.toHaveBeenCalled();
  });

  it('creates rolls in bulk and reads the rolls created', async () => {
    const fetch = stubFetch(JSON.stringify([{ Id: 1, Barcode: 'R1', MaterialId: 2, InitialQuantity: 5, CurrentQuantity: 5 }]));
    const outcome = await wmsRequests.createRolls([
      { MaterialId: 2, InitialQuantity: 5, CurrentQuantity: 5, Status: 'На складі', RackId: null, InvoiceId: 9 },
    ]);
    expect(outcome).toMatchObject({ kind: 'ok', data: [{ Id: 1, Barcode: 'R1', CurrentQuantity: 5 }] });
    const [url, init] = fetch.mock.calls[0]!;
    expect(url).toMatch(/\/api\/Wms\/rolls\/bulk$/);
    expect(init.body).toBe('[{"MaterialId":2,"InitialQuantity":5,"CurrentQuantity":5,"Status":"На складі","RackId":null,"InvoiceId":9}]');
  });
});
