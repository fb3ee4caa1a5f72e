import { describe, expect, it } from 'vitest';
import type { WorkingDie } from '../../records/reference';
import { calculateJob } from '../engine';
import { exampleJob, RAPORT_Z96, SEMI_GLOSS } from '../engine/exampleJob';
import { defaultCalculatorForm, NO_CALCULATION, PLACEHOLDER_DESCRIPTION, type CalculatorForm } from './calculatorForm';
import {
  applyColourCount,
  applyMatrixRow,
  calculate,
  chooseExistingDie,
  chooseGapVariant,
  clearCalculator,
  pickDie,
  reviseForm,
  toggleInclude,
  typeMarkup,
  typeQuantity,
  typeUnitPrice,
  type CalculatorState,
} from './calculatorRules';
import { calculationStatus, type CalculationStatus } from './calculationStatus';
import { coldCalculationBody } from './drafts/coldCalculations';
import { ENTRY_RULES, type EntryRule } from './entryRules';
import { launchBody, planLaunch, type LaunchPlan } from './launch';
import type { ManagerReferences } from './managerReferences';
import { proposeClientCode } from './newClient';
import { BUILT_IN_PROFILE, EMPTY_REFERENCES } from './referenceLoading';

const RAPORT_Z100 = { id: 8, z: 100, repeatLength: 317.5 };
const refs: ManagerReferences = { ...EMPTY_REFERENCES, raports: [RAPORT_Z96, RAPORT_Z100], materials: [SEMI_GLOSS] };

// The engine's example job on the calculator's form: cost price 9479.18 at 30 %.
const exampleForm = (changes: Partial<CalculatorForm> = {}): CalculatorForm => ({
  ...defaultCalculatorForm(new Date(2025, 0, 10)),
  ...exampleJob(),
  selectedClient: 'ТОВ «Пасіка»',
  ...changes,
});
const fresh = (changes: Partial<CalculatorForm> = {}): CalculatorState => ({ form: exampleForm(changes), shown: NO_CALCULATION });
const calculated = (changes: Partial<CalculatorForm> = {}): CalculatorState => {
  const outcome = calculate(fresh(changes), refs);
  expect(outcome.message).toBeNull();
  return outcome.state;
};

describe('entry rules', () => {
  const cases: [EntryRule, string, number][] = [
    ['count', '', 0],
    ['count', '-5', 0],
    ['count', '12', 12],
    ['count', 'abc', 0],
    ['count', '2.7', 2],
    ['inkCoverage', '', 50],
    ['inkCoverage', '0', 50],
    ['inkCoverage', '-3', 1],
    ['inkCoverage', '35', 35],
    ['labelsPerRoll', '', 1000],
    ['labelsPerRoll', '0', 1000],
    ['labelsPerRoll', '500', 500],
    ['tubePrice', '', 70],
    ['tubePrice', '0', 70],
    ['tubePrice', '82,5', 82.5],
    ['screenCoverage', '', 20],
    ['screenCoverage', '0', 20],
    ['screenCoverage', '40', 40],
    ['lanes', '', 1],
    ['lanes', '0', 1],
    ['lanes', '3', 3],
    ['size', '', 0],
    ['size', '2,95', 2.95],
    ['materialWidth', '160', 160],
    ['materialWidth', 'x', 0],
    ['markup', '', 0],
    ['markup', '-12.5', -12.5],
    ['unitPrice', '1,2323', 1.2323],
    ['clientCode', '00125', 125],
    ['clientCode', '', 0],
  ];
  it.each(cases)('%s: "%s" → %s', (rule, text, expected) => {
    expect(ENTRY_RULES[rule](text)).toBe(expected);
  });
});

describe('colour count', () => {
  it('takes the press limit above it, 10 when the profile has none', () => {
    const form = exampleForm({ colorsCount: 0, inkRows: [], newClichesCount: 0 });
    const capped = applyColourCount(form, 12, BUILT_IN_PROFILE);
    expect(capped.message).toBe('Кількість фарб не може бути більшою, ніж вказано в профілі машини (8)!');
    expect([capped.form.colorsCount, capped.form.inkRows.length, capped.form.newClichesCount]).toEqual([8, 8, 8]);
    const noLimit = applyColourCount(form, 12, { ...BUILT_IN_PROFILE, maxColors: 0 });
    expect(noLimit.message).toContain('(10)');
    expect(noLimit.form.colorsCount).toBe(10);
  });

  it('adds empty rows and raises the plates going up, cuts rows and keeps plates going down', () => {
    const first = { inkId: '5', aniloxId: '2', coverage: 80 };
    const two = exampleForm({ colorsCount: 2, inkRows: [first, { inkId: '', aniloxId: '', coverage: 50 }], newClichesCount: 3 });
    const four = applyColourCount(two, 4, BUILT_IN_PROFILE).form;
    expect(four.newClichesCount).toBe(4);
    expect(four.inkRows).toEqual([
      first,
      two.inkRows[1],
      { inkId: '', aniloxId: '', coverage: 50 },
      { inkId: '', aniloxId: '', coverage: 50 },
    ]);
    const one = applyColourCount(four, 1, BUILT_IN_PROFILE);
    expect(one.message).toBeNull();
    expect(one.form.inkRows).toEqual([first]);
    expect(one.form.newClichesCount).toBe(4);
  });
});

describe('re-calculation', () => {
  it('only stores a markup typed before any calculation, and re-costs after one', () => {
    const stored = typeMarkup(fresh(), 50, refs).state;
    expect(stored.shown).toBe(NO_CALCULATION);
    expect(stored.form.marginPercent).toBe(50);

    const after = typeMarkup(calculated(), 50, refs).state;
    expect(after.shown.lastCostPrice).toBe(9479.18);
    expect(after.shown.lastFinalPrice).toBe(14219); // 9479.18 × 1.5 = 14218.77
    expect(after.form.unitPrice).toBe(1.4219);
    expect(after.shown.description).toContain('📈 Націнка 50.0%');
  });

  it('keeps the unit price in price mode when the run length changes', () => {
    const priced = typeUnitPrice(calculated(), 1.5, refs).state;
    expect(priced.form.pricingMode).toBe('price');
    expect(priced.form.marginPercent).toBe(58.24); // (15000 − 9479.18) ÷ 9479.18 = 58.2413…%
    expect(priced.shown.lastFinalPrice).toBe(15000);

    const longer = typeQuantity(priced, 20000, refs).state;
    const cost = longer.shown.lastCostPrice;
    expect(longer.form.unitPrice).toBe(1.5);
    expect(longer.shown.lastFinalPrice).toBe(30000);
    expect(longer.form.marginPercent).toBe(Math.round(((30000 - cost) / cost) * 10000) / 100);

    const free = typeQuantity(typeUnitPrice(priced, 0, refs).state, 5000, refs).state;
    expect(free.form.marginPercent).toBe(-100);
    expect(free.shown.lastFinalPrice).toBe(0);
  });

  it('keeps the markup in margin mode when the run length changes', () => {
    const longer = typeQuantity(calculated(), 20000, refs).state;
    const expected = calculateJob(exampleForm(), refs, 20000, 30);
    expect(expected.ok && longer.shown.lastFinalPrice).toBe(expected.ok && expected.result.finalPrice);
    expect(longer.form.marginPercent).toBe(30);
  });

  it('re-costs an include flag only with a calculation, sizes and a repeat', () => {
    const withoutDie = toggleInclude(calculated(), 'IncDie', refs).state;
    expect(withoutDie.form.IncDie).toBe(false);
    expect(withoutDie.shown.lastCostPrice).toBe(4421.68); // 9479.18 − 5057.50

    const noRepeat = calculated();
    const toggled = toggleInclude({ ...noRepeat, form: { ...noRepeat.form, selectedRaportId: '' } }, 'IncDie', refs).state;
    expect(toggled.shown.lastCostPrice).toBe(9479.18);
    expect(toggleInclude(fresh(), 'IncInks', refs).state.shown).toBe(NO_CALCULATION);
  });

  it('applies a price matrix row with the rounded figures shown and the exact markup costed', () => {
    const applied = applyMatrixRow(calculated(), { quantity: 20000, markup: 41.23456, unitPrice: 0.987654, mode: 'price' }, refs);
    expect(applied.state.form).toMatchObject({ quantity: 20000, marginPercent: 41.23, pricingMode: 'price' });
    expect(applied.state.shown.description).toContain('Націнка 41.2%');
    const exact = calculateJob(exampleForm(), refs, 20000, 41.23456);
    expect(exact.ok && applied.state.shown.lastFinalPrice).toBe(exact.ok && exact.result.finalPrice);

    const refused = applyMatrixRow(fresh({ labelsAcross: 0 }), { quantity: 5000, markup: 10, unitPrice: 0.5, mode: 'margin' }, refs);
    expect(refused.message).toBe('Введіть кількість струмків!');
    expect(refused.state.form).toMatchObject({ quantity: 5000, marginPercent: 10, unitPrice: 0.5 });
  });

  it('leaves everything as it was when the calculation refuses', () => {
    const state = fresh({ selectedRaportId: '' });
    const outcome = calculate(state, refs);
    expect(outcome.message).toBe('Будь ласка, введіть розміри та рапорт!');
    expect(outcome.state).toBe(state);
  });
});

describe('die rules', () => {
  const die = (changes: Partial<WorkingDie>): WorkingDie => ({
    id: 1,
    name: '00248 z130 100x70',
    z: 130,
    lengthRepeat: 100,
    heightFormat: 70,
    labelsAcross: 2,
    gapRepeat: 3.19,
    gapFormat: 3,
    webWidth: 160,
    ...changes,
  });

  it('keeps the die price and material width up with the layout', () => {
    const form = exampleForm({ diePrice: 0 });
    const priced = reviseForm(form, { ...form, labelsAcross: 3 }, refs);
    expect(priced.materialWebWidth).toBe(235); // (74 × 3 − 4 + 15) = 233 → 235
    expect(priced.diePrice).toBeGreaterThan(0);
    expect(reviseForm(priced, { ...priced, chkNewDie: false }, refs).diePrice).toBe(0);
    // A repeat the directory lacks: the last price stays.
    expect(reviseForm(priced, { ...priced, selectedRaportId: '999' }, refs).diePrice).toBe(priced.diePrice);
  });

  it('asks for the size before picking', () => {
    expect(pickDie(exampleForm({ heightFormat: 0 }), refs)).toEqual({ message: 'Введіть Довжину та Висоту етикетки!' });
  });

  it('picks dies on hand and gap variants, back on a new die', () => {
    const form = exampleForm({ existingDieInUse: true, chkNewDie: false });
    const picked = pickDie(form, { ...refs, workingDies: [die({ id: 2, lengthRepeat: 90 }), die({})] });
    if ('message' in picked) throw new Error(picked.message);
    expect(picked.results.existing.map((d) => d.id)).toEqual([1, 2]);
    expect(picked.results.variants.length).toBeGreaterThan(0);
    expect(picked.results.variants.length).toBeLessThanOrEqual(14);
    expect(picked.form).toMatchObject({ existingDieInUse: false, chkNewDie: true });
  });

  it('takes an existing die, keeping the repeat when none has its teeth', () => {
    const chosen = chooseExistingDie(exampleForm(), die({ z: 130 }), refs);
    expect(chosen).toMatchObject({
      existingDieInUse: true,
      chkNewDie: false,
      diePrice: 0,
      selectedExistingDieName: '00248 z130 100x70',
      gapRepeat: 3.19,
      gapFormat: 3,
      selectedRaportId: String(RAPORT_Z96.id),
    });
    expect(chooseExistingDie(exampleForm(), die({ z: 100, name: '' }), refs)).toMatchObject({
      selectedRaportId: String(RAPORT_Z100.id),
      selectedExistingDieName: 'Наявний нож',
    });
  });

  it('takes a gap variant on a new die', () => {
    const form = chooseExistingDie(exampleForm(), die({}), refs);
    const chosen = chooseGapVariant(form, { z: 100, repeatLength: 317.5, around: 3, gap: 5.83, raportId: 8 }, refs);
    expect(chosen).toMatchObject({
      existingDieInUse: false,
      chkNewDie: true,
      selectedExistingDieName: '',
      gapRepeat: 5.83,
      selectedRaportId: '8',
    });
    expect(chosen.diePrice).toBeGreaterThan(0);
  });
});

describe('a calculation made for an earlier form', () => {
  const done = calculated();
  it.each<[string, Partial<CalculatorForm>, CalculationStatus]>([
    ['the customer', { selectedClient: 'Інший' }, 'current'],
    ['the shipping date', { desiredShipDate: '2030-01-01' }, 'current'],
    ['the die price kept up for the screen', { diePrice: 1 }, 'current'],
    ['the order name (the description shows it)', { orderName: 'Інша' }, 'stale'],
    ['the run length', { quantity: 20000 }, 'stale'],
    ['an ink row', { inkRows: [{ inkId: '5', aniloxId: '', coverage: 50 }, ...done.form.inkRows.slice(1)] }, 'stale'],
    ['an include flag', { IncEnergy: false }, 'stale'],
    ['the slitting', { UseSlitter: false }, 'stale'],
    ['the markup', { marginPercent: 31 }, 'stale'],
  ])('after a change of %s is %s', (_, change, status) => {
    expect(calculationStatus({ ...done, form: { ...done.form, ...change } })).toBe(status);
  });

  it('is current again when the form comes back to the job it was made for; none before any', () => {
    const changed = { ...done, form: { ...done.form, quantity: 20000 } };
    expect(calculationStatus({ ...changed, form: { ...changed.form, quantity: done.form.quantity } })).toBe('current');
    expect(calculationStatus(fresh())).toBe('none');
  });

  const stale = (changes: Partial<CalculatorForm>) => ({ ...done, form: { ...done.form, ...changes } });
  it.each<[string, CalculatorState, LaunchPlan['kind']]>([
    ['a current calculation', done, 'send'],
    ['no calculation', fresh(), 'ask'],
    ['a stale one the form can cost', stale({ quantity: 20000 }), 'send'],
    ['a stale one the form cannot cost', stale({ heightFormat: 0 }), 'refused'],
  ])('launches %s: %s', (_, state, kind) => {
    expect(planLaunch(state, refs).kind).toBe(kind);
  });

  it('launches a stale job with figures worked out again from the form, or says why it cannot', () => {
    const plan = planLaunch(stale({ quantity: 20000, IncDie: false }), refs);
    if (plan.kind !== 'send') throw new Error(plan.kind);
    const expected = calculateJob(plan.state.form, refs);
    expect(expected.ok && launchBody(plan.state, 'tester')).toMatchObject({
      quantity: 20000,
      finalPrice: expected.ok && expected.result.finalPrice,
      orderDetailsText: expected.ok && expected.result.description,
    });
    expect(planLaunch(stale({ heightFormat: 0 }), refs)).toEqual({ kind: 'refused', message: 'Будь ласка, введіть розміри та рапорт!' });
    // A repeat that is not among the loaded ones refuses without a word; the launch still says why.
    expect(planLaunch(stale({ selectedRaportId: '999' }), refs)).toMatchObject({
      kind: 'refused',
      message: expect.stringContaining('рапорт'),
    });
    expect(planLaunch(fresh(), refs)).toMatchObject({ kind: 'ask', question: 'Замовлення не розраховано. Запустити з ціною 0?' });
  });

  it('prices a typed unit price on the form’s own cost, not on the earlier job’s', () => {
    const changed = stale({ quantity: 20000 });
    const priced = typeUnitPrice(changed, 1.5, refs).state;
    expect(calculationStatus(priced)).toBe('current');
    expect(priced.shown.lastFinalPrice).toBe(30000);
  });

  it('saves a draft without the stale price', () => {
    expect(coldCalculationBody(done).finalPrice).toBe(done.shown.lastFinalPrice);
    expect(coldCalculationBody(stale({ quantity: 20000 })).finalPrice).toBe(0);
  });
});

describe('clearing and launching', () => {
  it('resets the job and its price and keeps the manager’s settings', () => {
    const before = calculated({
      orthotecScreenInkId: '31',
      orthotecScreenCov: 40,
      UseSlitter: false,
      labelsPerRoll: 500,
      windingOrientation: 7,
      IncDie: false,
      chkOrthotecScreen: true,
      pricingMode: 'price',
    });
    const { form, shown } = clearCalculator(before.form);
    expect(shown).toEqual(NO_CALCULATION);
    expect(form).toMatchObject({
      selectedClient: '',
      orderName: '',
      material1Id: '',
      quantity: 10000,
      colorsCount: 0,
      inkRows: [],
      newClichesCount: 0,
      selectedRaportId: '',
      lengthRepeat: 0,
      gapFormat: 4,
      labelsAcross: 1,
      chkOrthotecScreen: false,
      marginPercent: 30,
      unitPrice: 0,
      pricingMode: 'margin',
      // kept
      desiredShipDate: before.form.desiredShipDate,
      orthotecScreenInkId: '31',
      orthotecScreenCov: 40,
      UseSlitter: false,
      labelsPerRoll: 500,
      windingOrientation: 7,
      IncDie: false,
      materialWebWidth: 160,
    });
  });

  it('sends the current calculation, and no figures for a stale one or after clearing', () => {
    const done = calculated();
    const sent = launchBody({ ...done, form: { ...done.form, selectedClient: 'ТОВ «Пасіка»' } }, 'tester');
    expect(sent).toMatchObject({
      clientName: 'ТОВ «Пасіка»',
      orderName: 'Мед липовий 250 г',
      quantity: 10000,
      finalPrice: 12323,
      orderStatus: 'Новий',
      orderDetailsText: done.shown.description,
      manager: 'tester',
      desiredShipDate: '2025-01-17',
      estimatedPrintMeters: 708,
    });
    expect(sent.materialRequirements).toEqual(done.shown.materialNeeds);
    // The snapshot a repeat order is made from keeps the inks, so the repeat is costed with them.
    expect(sent.calculatorSnapshot).toMatchObject({
      selectedClient: 'ТОВ «Пасіка»',
      lengthRepeat: 100,
      labelsPerRoll: 1000,
      inkRows: done.form.inkRows,
      materialWebWidth: done.form.materialWebWidth,
    });

    const none = { finalPrice: 0, orderDetailsText: PLACEHOLDER_DESCRIPTION, materialRequirements: [], estimatedPrintMeters: 0 };
    expect(launchBody({ ...done, form: { ...done.form, orderName: 'Змінено після розрахунку' } }, 'tester')).toMatchObject(none);
    const cleared = clearCalculator(done.form);
    expect(launchBody({ ...cleared, form: { ...cleared.form, selectedClient: 'A', orderName: 'B' } }, 'tester')).toMatchObject(none);
  });

  it('proposes the next customer code', () => {
    const client = (clientCode: number) => ({ id: clientCode, name: 'x', clientCode, managerId: null });
    expect(proposeClientCode([])).toBe(1);
    expect(proposeClientCode([client(7), client(125), { ...client(0), clientCode: null as unknown as number }])).toBe(126);
  });
});
