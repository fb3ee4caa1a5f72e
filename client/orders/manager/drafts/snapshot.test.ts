import { describe, expect, it } from 'vitest';
import type { Anilox, Material } from '../../../records/reference';
import { exampleJob, RAPORT_Z96, SEMI_GLOSS } from '../../engine/exampleJob';
import { defaultCalculatorForm, NO_CALCULATION, type CalculatorForm } from '../calculatorForm';
import { calculate, takeLoadedForm } from '../calculatorRules';
import type { ManagerReferences } from '../managerReferences';
import { EMPTY_REFERENCES } from '../referenceLoading';
import { coldCalculationBody } from './coldCalculations';
import { applyTemplateSnapshot, buildSnapshot, labelFormatName, loadDraft } from './snapshot';

const form = (changes: Partial<CalculatorForm> = {}): CalculatorForm => ({ ...defaultCalculatorForm(new Date(2025, 0, 1)), ...changes });

describe('saving a draft', () => {
  it.each([
    [100, 70, 2, '100x70 (Z-2)'],
    [100.5, 70.25, 1, '100.5x70.25 (Z-1)'],
    [0, 0, 1, '0x0 (Z-1)'],
  ])('names the format of %s × %s mm on %s lanes %s', (lengthRepeat, heightFormat, labelsAcross, name) => {
    expect(labelFormatName({ lengthRepeat, heightFormat, labelsAcross })).toBe(name);
  });

  it('posts the form as a snapshot with its fields in the stored order', () => {
    const body = coldCalculationBody({
      form: form({ selectedClient: 'ТОВ Лан', orderName: 'Мед 250 г', lengthRepeat: 100, heightFormat: 70, labelsAcross: 2 }),
      shown: NO_CALCULATION,
    });
    expect(body).toMatchObject({
      clientName: 'ТОВ Лан',
      orderName: 'Мед 250 г',
      formatName: '100x70 (Z-2)',
      quantity: 10000,
      finalPrice: 0,
    });
    // prettier-ignore
    expect(Object.keys(JSON.parse(body.jsonData as string))).toEqual([
      'selectedClient', 'orderName', 'quantity', 'material1Id', 'material2Id', 'selectedRaportId', 'coldFoilId',
      'colorsCount', 'newClichesCount', 'foil2Id', 'boppId', 'bopetId', 'lengthRepeat', 'gapRepeat', 'heightFormat',
      'gapFormat', 'labelsAcross', 'chkNewDie', 'selectedExistingDieName', 'chkOrthotecCongreve', 'chkOrthotecScreen',
      'orthotecScreenInkId', 'orthotecScreenMeshId', 'orthotecScreenCov', 'chkOrthotecHotFoil', 'orthotecHotFoilMatId',
      'marginPercent', 'windingOrientation', 'coreDiameter', 'tubePrice', 'labelsPerRoll', 'inkRows', 'UseSlitter',
      'IncInks', 'IncDie', 'IncOrthotec', 'IncCliche', 'IncEnergy', 'IncSlitter',
    ]);
  });

  it('restores what it saved as saved: the existing die, the inks, the flags and zeros the defaults would replace', () => {
    const saved = form({
      selectedClient: 'ТОВ Лан',
      orderName: 'Мед',
      quantity: 25000,
      material1Id: '11',
      selectedRaportId: '7',
      colorsCount: 2,
      newClichesCount: 1,
      inkRows: [
        { inkId: '21', aniloxId: '4', coverage: 35 },
        { inkId: '22', aniloxId: '', coverage: 80 },
      ],
      lengthRepeat: 100,
      gapRepeat: 3,
      heightFormat: 70,
      gapFormat: 0,
      labelsAcross: 2,
      chkNewDie: false,
      selectedExistingDieName: '00241 z88 279x77',
      chkOrthotecScreen: true,
      orthotecScreenMeshId: '3',
      orthotecScreenCov: 35,
      marginPercent: 0,
      windingOrientation: 6,
      coreDiameter: '40 мм',
      tubePrice: 0,
      labelsPerRoll: 500,
      UseSlitter: false,
      IncInks: false,
      IncEnergy: false,
    });
    const loaded = loadDraft(form(), JSON.stringify(buildSnapshot(saved)));
    expect(loaded?.asSaved).toBe(true);
    expect(loaded && buildSnapshot(loaded.form)).toEqual(buildSnapshot(saved));
  });

  it('reopened in another form, costs what it cost before saving', () => {
    const ink: Material = { id: 21, name: 'Фарба УФ Чорна', category: 'Фарба', pricePerUnit: 900, minQuantity: 0 };
    const anilox: Anilox = { id: 4, lineature: 360, volume: 3.5, quantity: 1 };
    const refs: ManagerReferences = { ...EMPTY_REFERENCES, raports: [RAPORT_Z96], materials: [SEMI_GLOSS, ink], aniloxes: [anilox] };
    const job = form({
      ...exampleJob(),
      selectedClient: 'ТОВ Лан',
      newClichesCount: 1, // three of the four plates are reused
      inkRows: Array.from({ length: 4 }, () => ({ inkId: '21', aniloxId: '4', coverage: 40 })),
      IncDie: false,
      marginPercent: 0,
    });
    const before = calculate({ form: job, shown: NO_CALCULATION }, refs);
    const draft = coldCalculationBody(before.state);

    const other = form({ colorsCount: 1, inkRows: [{ inkId: '', aniloxId: '', coverage: 50 }], IncDie: true });
    const reopened = takeLoadedForm(other, loadDraft(other, draft.jsonData)!, refs);
    const after = calculate({ form: reopened.form, shown: NO_CALCULATION }, refs);
    expect(after.state.shown.lastFinalPrice).toBe(before.state.shown.lastFinalPrice);
    expect(after.state.shown.description).toBe(before.state.shown.description);
    expect(draft.finalPrice).toBe(before.state.shown.lastFinalPrice);
  });
});

describe('loading a draft', () => {
  const before = form({
    inkRows: [{ inkId: '5', aniloxId: '2', coverage: 80 }],
    colorsCount: 1,
    IncDie: false,
    UseSlitter: false,
    unitPrice: 1.5,
    pricingMode: 'price',
    materialWebWidth: 160,
    orderName: 'Попереднє',
  });

  it.each([
    ['quantity', 0, 10000],
    ['quantity', null, 10000],
    ['gapFormat', 0, 4],
    ['marginPercent', 0, 30],
    ['labelsAcross', 0, 1],
    ['orthotecScreenCov', 0, 20],
    ['windingOrientation', 0, 1],
    ['coreDiameter', '', '76 мм'],
    ['tubePrice', 0, 70],
    ['labelsPerRoll', '', 1000],
    ['lengthRepeat', 'сто', 0],
    ['selectedRaportId', 7, '7'],
    ['orderName', 42, ''],
  ])('reads %s of %j as %j from a draft saved without its include flags', (field, stored, expected) => {
    expect(loadDraft(before, JSON.stringify({ [field]: stored }))?.form[field as keyof CalculatorForm]).toEqual(expected);
  });

  it.each([
    ['marginPercent', 0, 0],
    ['gapFormat', 0, 0],
    ['tubePrice', 0, 0],
    ['orthotecScreenCov', 0, 0],
    ['marginPercent', null, 30],
    ['labelsPerRoll', 'x', 1000],
    ['UseSlitter', null, true],
    ['IncDie', 'так', true],
    ['chkOrthotecScreen', 'так', false],
  ])('reads %s of %j as %j from a draft saved whole', (field, stored, expected) => {
    expect(loadDraft(before, JSON.stringify({ IncInks: true, [field]: stored }))?.form[field as keyof CalculatorForm]).toEqual(expected);
  });

  it.each([
    [{}, true],
    [{ chkNewDie: false }, false],
    [{ chkNewDie: true }, true],
    [{ chkNewDie: null }, false],
  ])('takes a new die from %j as %s', (snapshot, newDie) => {
    expect(loadDraft(before, JSON.stringify(snapshot))?.form.chkNewDie).toBe(newDie);
  });

  it('leaves what a draft does not carry as the form had it', () => {
    const loaded = loadDraft(before, JSON.stringify({ colorsCount: 4, inkRows: [], materialWebWidth: 300 }))!.form;
    expect(loaded).toMatchObject({
      colorsCount: 4,
      inkRows: before.inkRows,
      IncDie: false,
      UseSlitter: false,
      unitPrice: 1.5,
      pricingMode: 'price',
      materialWebWidth: 160,
      desiredShipDate: before.desiredShipDate,
      orderName: '',
    });
  });

  it.each(['', 'не json', '[1, 2]', 'null', '42', '"текст"'])('refuses the stored text %j', (text) => {
    expect(loadDraft(before, text)).toBeNull();
  });
});

describe('a template carrying a snapshot', () => {
  it('also reads the material width and the ink rows, fitted to the colour count', () => {
    const rows = [
      { inkId: '5', aniloxId: 2, coverage: 0 },
      { inkId: 6, aniloxId: '', coverage: 30 },
      { inkId: '7', aniloxId: '', coverage: 40 },
    ];
    expect(applyTemplateSnapshot(form(), { colorsCount: 2, materialWebWidth: 165, inkRows: rows }, 8)).toMatchObject({
      materialWebWidth: 165,
      inkRows: [
        { inkId: '5', aniloxId: '2', coverage: 50 },
        { inkId: '6', aniloxId: '', coverage: 30 },
      ],
    });
    expect(applyTemplateSnapshot(form(), { colorsCount: 3 }, 8).inkRows).toEqual(
      Array.from({ length: 3 }, () => ({ inkId: '', aniloxId: '', coverage: 50 })),
    );
    // Never more rows than the press has sections, whatever the stored count.
    expect(applyTemplateSnapshot(form(), { colorsCount: 1e9 }, 8).inkRows).toHaveLength(8);
  });
});
