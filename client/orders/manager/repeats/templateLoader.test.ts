import { describe, expect, it } from 'vitest';
import type { Anilox, Material, Raport } from '../../../records/reference';
import { defaultCalculatorForm, type CalculatorForm } from '../calculatorForm';
import type { ManagerReferences } from '../managerReferences';
import { loadTemplate } from './templateLoader';
import { aniloxIdByText, coreDiameterOf, materialIdByName, materialIndex, meshIdByText, raportIdByText } from './workOrderParams';

const material = (id: number, name: string, category = 'Самоклейка'): Material => ({
  id,
  name,
  category,
  pricePerUnit: 20,
  minQuantity: 0,
});
const MATERIALS = [
  material(11, 'Напівглянець'),
  material(12, '  Термо ЕКО  '),
  material(21, 'Фарба Cyan', 'Фарба'),
  material(13, 'напівглянець'),
];
const RAPORTS: Raport[] = [
  { id: 7, z: 96, repeatLength: 304.8 },
  { id: 8, z: 88, repeatLength: 279.4 },
];
const ANILOXES: Anilox[] = [
  { id: 1, lineature: 360, volume: 3.5, quantity: 1 },
  { id: 2, lineature: 400, volume: 3.4, quantity: 1 },
  { id: 3, lineature: 400, volume: 3.55, quantity: 1, comment: 'Сітка 120 для ТРАФАРЕТУ' },
  { id: 4, lineature: 120, volume: 15, quantity: 1 },
];
const REFS: ManagerReferences = {
  profile: { id: 1, machineName: 'Orthotec', maxColors: 8 } as ManagerReferences['profile'],
  clients: [],
  raports: RAPORTS,
  workingDies: [],
  materials: MATERIALS,
  aniloxes: ANILOXES,
};

const before: CalculatorForm = {
  ...defaultCalculatorForm(new Date(2025, 0, 1)),
  orderName: 'Попереднє',
  material1Id: '99',
  IncDie: false,
  UseSlitter: false,
  pricingMode: 'price',
  unitPrice: 2,
};

const load = (params: object) => {
  const outcome = loadTemplate(before, JSON.stringify(params), REFS);
  if (!outcome.ok) throw new Error(outcome.error);
  return outcome.form;
};

describe('rules for references given as text', () => {
  const index = materialIndex(MATERIALS);
  it.each([
    ['Напівглянець', '11'],
    ['  НАПІВГЛЯНЕЦЬ ', '11'], // trimmed, any case; the first of a name wins
    ['термо еко', '12'],
    ['--- Немає ---', ''],
    ['Немає', ''],
    ['Невідомий папір', ''],
    ['', ''],
  ])('material %j → %j', (name, id) => expect(materialIdByName(name, index)).toBe(id));

  it.each([
    ['Z 96', '7'],
    ['z96', '7'],
    ['Вал Z  88 (279.4)', '8'],
    ['Z 100', ''],
    ['96', ''],
    ['', ''],
  ])('repeat %j → %j', (text, id) => expect(raportIdByText(text, RAPORTS)).toBe(id));

  it.each([
    ['400 (3.5)', '3'], // lineature 400, volume within 0.1 (3.4 is not)
    ['400(3,5)', '3'],
    ['400 (5.0)', ''], // a pair that matches nothing gives none
    ['400', '2'],
    ['3.5', '1'],
    ['999', ''],
    ['', ''],
  ])('anilox %j → %j', (text, id) => expect(aniloxIdByText(text, ANILOXES)).toBe(id));

  it.each([
    ['120', '3'], // the first anilox that meets any test: a comment before a lineature further down
    ['15', '4'],
    ['трафарету', '3'],
    ['--- Оберіть ---', ''],
    ['Оберіть сітку', ''],
    ['', ''],
  ])('mesh %j → %j', (text, id) => expect(meshIdByText(text, ANILOXES)).toBe(id));

  it.each([
    [1, '40 мм'],
    [40, '40 мм'],
    [2, '25 мм'],
    [25, '25 мм'],
    [3, '76 мм'],
    [76, '76 мм'],
  ])('core %s → %s', (value, core) => expect(coreDiameterOf(value)).toBe(core));
});

describe('loading work-order parameters', () => {
  it('fills the form from a full work order', () => {
    const loaded = load({
      Client: 'ТОВ Лан',
      OrderName: 'Етикетка соку',
      Quantity: 25000,
      Material1: 'Напівглянець',
      Material2: '--- Немає ---',
      Foil1: 'Невідома фольга',
      Raport: 'Z 96',
      Colors: 2,
      NewCliches: 1,
      UseSlitter: false,
      LabelsPerRoll: 500,
      Orientation: 4,
      CoreDiameter: 2,
      TubePrice: 0,
      LengthRepeat: 100,
      GapRepeat: 3,
      HeightFormat: 70,
      GapFormat: 0,
      LabelsAcross: 2,
      MaterialFormat: 160,
      NewDieChecked: false,
      DieName: '00241 z96 100x70',
      OrthotecScreen: true,
      OrthotecScreenInk: 'Фарба Cyan',
      OrthotecScreenMesh: '120',
      OrthotecScreenCov: 35,
      IncInks: false,
      Margin: 25,
      Inks: [
        { Ink: 'Фарба Cyan', Anilox: '400 (3.5)', Cov: 70 },
        { Ink: '', Anilox: '400' },
      ],
    });
    expect(loaded).toMatchObject({
      selectedClient: 'ТОВ Лан',
      orderName: 'Етикетка соку',
      quantity: 25000,
      material1Id: '11',
      material2Id: '',
      coldFoilId: '',
      selectedRaportId: '7',
      colorsCount: 2,
      newClichesCount: 1,
      UseSlitter: false,
      labelsPerRoll: 500,
      windingOrientation: 5,
      coreDiameter: '25 мм',
      tubePrice: 0,
      gapFormat: 0,
      labelsAcross: 2,
      materialWebWidth: 160,
      chkNewDie: false,
      selectedExistingDieName: '00241 z96 100x70',
      chkOrthotecScreen: true,
      orthotecScreenInkId: '21',
      orthotecScreenMeshId: '3',
      orthotecScreenCov: 35,
      IncInks: false,
      IncDie: true,
      marginPercent: 25,
      inkRows: [
        { inkId: '21', aniloxId: '3', coverage: 70 },
        { inkId: '', aniloxId: '2', coverage: 50 },
      ],
      // Not part of the parameters: kept.
      pricingMode: 'price',
      unitPrice: 2,
    });
  });

  it('gives every absent field its default', () => {
    expect(load({ Quantity: 0 })).toMatchObject({
      selectedClient: '',
      orderName: '',
      quantity: 10000,
      material1Id: '',
      selectedRaportId: '',
      colorsCount: 0,
      inkRows: [],
      UseSlitter: true,
      labelsPerRoll: 1000,
      windingOrientation: 1,
      coreDiameter: '76 мм',
      tubePrice: 70,
      lengthRepeat: 0,
      gapFormat: 4,
      labelsAcross: 1,
      materialWebWidth: 0,
      chkNewDie: true,
      chkOrthotecCongreve: false,
      orthotecScreenCov: 20,
      IncInks: true,
      IncDie: true,
      IncSlitter: true,
      marginPercent: 30,
    });
    expect(load({ Client: null, UseSlitter: null, NewDieChecked: null, IncDie: null, Orientation: null })).toMatchObject({
      UseSlitter: true,
      chkNewDie: true,
      IncDie: true,
      windingOrientation: 1,
    });
  });

  it('fits the ink rows to the colour count', () => {
    expect(load({ Client: 'Лан', Colors: 3, Inks: [{ Ink: 'Фарба Cyan' }] }).inkRows).toEqual([
      { inkId: '21', aniloxId: '', coverage: 50 },
      { inkId: '', aniloxId: '', coverage: 50 },
      { inkId: '', aniloxId: '', coverage: 50 },
    ]);
    expect(load({ Client: 'Лан', Colors: 1, Inks: 'не список' }).inkRows).toHaveLength(1);
  });
});

describe('telling the two kinds apart', () => {
  it('reads an object without Client or Quantity as a calculator snapshot', () => {
    const loaded = load({ orderName: 'Снепшот', quantity: 0, Margin: 5, materialWebWidth: 120 });
    expect(loaded).toMatchObject({
      orderName: 'Снепшот',
      quantity: 10000,
      marginPercent: 30,
      materialWebWidth: 120,
      IncDie: false,
      UseSlitter: false,
    });
  });
});

describe('a load that fails', () => {
  it.each([
    ['not JSON', '{'],
    ['not an object', '[]'],
    ['a repeat that is not text', JSON.stringify({ Client: 'ТОВ Лан', Material1: 'Напівглянець', Raport: 96 })],
    ['an ink that is not an object', JSON.stringify({ Quantity: 5000, Inks: [null] })],
    ['a flag that is not one', JSON.stringify({ Quantity: 5000, IncDie: 'так' })],
  ])('reports %s and changes nothing', (_case, jsonData) => {
    const outcome = loadTemplate(before, jsonData, REFS);
    expect(outcome.ok).toBe(false);
    expect(outcome.ok ? '' : outcome.error).not.toBe('');
    expect(before).toMatchObject({ orderName: 'Попереднє', material1Id: '99' });
  });
});
