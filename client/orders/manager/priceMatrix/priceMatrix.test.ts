import { describe, expect, it } from 'vitest';
import { exampleJob, exampleRefs } from '../../engine/exampleJob';
import { quickSubtotal } from '../../engine';
import {
  appliedFromMarkup,
  appliedFromPrice,
  canOpenPriceMatrix,
  DEFAULT_RUN_LENGTHS,
  editMarkup,
  editRunLength,
  editUnitPrice,
  entryOf,
  openMatrix,
  rowFigures,
  type CostAt,
} from './priceMatrix';

// A make-ready of 1000 and 0.05 per label: simple enough to check by hand.
const costAt: CostAt = (q) => 1000 + 0.05 * q;
const FORM_MARKUP = 30;

describe('opening', () => {
  it('needs a label length, a height and a repeat', () => {
    expect(canOpenPriceMatrix({ lengthRepeat: 100, heightFormat: 70, selectedRaportId: '7' })).toBe(true);
    expect(canOpenPriceMatrix({ lengthRepeat: 0, heightFormat: 70, selectedRaportId: '7' })).toBe(false);
    expect(canOpenPriceMatrix({ lengthRepeat: 100, heightFormat: -1, selectedRaportId: '7' })).toBe(false);
    expect(canOpenPriceMatrix({ lengthRepeat: 100, heightFormat: 70, selectedRaportId: '' })).toBe(false);
  });

  it('starts from the eight run lengths at the form markup, whatever was edited before', () => {
    const edited = editMarkup(editRunLength(openMatrix(FORM_MARKUP, costAt), 0, '7', FORM_MARKUP, costAt), 7, '90', costAt);
    const fresh = openMatrix(FORM_MARKUP, costAt);
    expect(fresh.runLengths).toEqual(DEFAULT_RUN_LENGTHS);
    expect(edited.runLengths[0]).toBe(7);
    // 10 000 labels cost 1500; at 30 % that is 1950, 0.195 a label.
    expect(entryOf(fresh, 10000, FORM_MARKUP)).toEqual({ markup: 30, unitPrice: 0.195 });
    expect([...fresh.entries.keys()]).toEqual(DEFAULT_RUN_LENGTHS);
  });
});

describe('editing', () => {
  const open = () => openMatrix(FORM_MARKUP, costAt);

  it('moves a run length’s entry to its new value and drops the old key even when another row shows it', () => {
    let state = editRunLength(open(), 1, '10000', FORM_MARKUP, costAt); // rows 0 and 1 both 10 000
    state = editMarkup(state, 10000, '50', costAt);
    state = editRunLength(state, 0, '20000', FORM_MARKUP, costAt);
    // 20 000 labels cost 2000; at 50 % that is 0.15 a label.
    expect(entryOf(state, 20000, FORM_MARKUP)).toEqual({ markup: 50, unitPrice: 0.15 });
    expect(state.entries.has(10000)).toBe(false);
    expect(state.runLengths.slice(0, 2)).toEqual([20000, 10000]);
    expect(entryOf(state, 10000, FORM_MARKUP)).toEqual({ markup: 30, unitPrice: 0 });
  });

  it('shares one entry between rows of the same run length', () => {
    let state = editRunLength(open(), 3, '25000', FORM_MARKUP, costAt);
    state = editUnitPrice(state, 25000, '0,2', costAt);
    expect(state.runLengths.filter((q) => q === 25000)).toHaveLength(2);
    // 25 000 labels cost 2250; at 0.2 they bring 5000: 122.22 %.
    expect(entryOf(state, 25000, FORM_MARKUP)).toEqual({ markup: 122.22, unitPrice: 0.2 });
  });

  it.each([
    ['', 0],
    ['-50', 0],
    ['1500.7', 1500],
    ['abc', 0],
  ])('reads a typed run length %j as %s', (typed, quantity) => {
    expect(editRunLength(open(), 0, typed, FORM_MARKUP, costAt).runLengths[0]).toBe(quantity);
  });

  it('takes the form markup for a run length that had no entry, and empty markups and prices as 0', () => {
    const orphan = { runLengths: [5000], entries: new Map() };
    expect(entryOf(editRunLength(orphan, 0, '4000', FORM_MARKUP, costAt), 4000, FORM_MARKUP).markup).toBe(30);
    expect(entryOf(editMarkup(open(), 10000, '', costAt), 10000, FORM_MARKUP)).toEqual({ markup: 0, unitPrice: 0.15 });
    expect(entryOf(editUnitPrice(open(), 10000, '', costAt), 10000, FORM_MARKUP)).toEqual({ markup: -100, unitPrice: 0 });
    expect(
      entryOf(
        editUnitPrice(open(), 10000, '2', () => 0),
        10000,
        FORM_MARKUP,
      ),
    ).toEqual({ markup: 0, unitPrice: 2 });
  });
});

describe('row figures', () => {
  it('works out both tables', () => {
    const row = rowFigures(10000, { markup: 30, unitPrice: 0.2 }, 1500);
    expect(row).toMatchObject({
      costPerPiece: 0.15,
      revenue: 1950,
      pricePerPiece: 0.195,
      grossIncome: 450,
      priceRevenue: 2000,
      priceGrossIncome: 500,
    });
    expect(row.realMarkup).toBeCloseTo(33.3333333, 6);
    expect(appliedFromMarkup(row)).toEqual({ quantity: 10000, markup: 30, unitPrice: 0.195, mode: 'margin' });
    expect(appliedFromPrice(row)).toMatchObject({ quantity: 10000, unitPrice: 0.2, mode: 'price' });
  });

  it('shows a run length of 0 with no per-label figures, its make-ready cost and a real markup of −100', () => {
    const cost = costAt(0);
    const row = rowFigures(0, { markup: 30, unitPrice: 0.2 }, cost);
    expect(row).toMatchObject({
      cost: 1000,
      costPerPiece: 0,
      pricePerPiece: 0,
      priceRevenue: 0,
      priceGrossIncome: -1000,
      realMarkup: -100,
    });
  });

  it('rounds a revenue on a half cent upwards', () => {
    // 0.05 × 1.5 is 0.075 exactly, 0.07499999… in binary fractions.
    expect(rowFigures(1, { markup: 50, unitPrice: 0 }, 0.05).revenue).toBe(0.075);
  });

  it('agrees with the engine’s quick subtotal for the worked example', () => {
    const form = exampleJob();
    const state = openMatrix(30, (q) => quickSubtotal(form, exampleRefs(), q).costPrice);
    expect(entryOf(state, 10000, 30).unitPrice).toBe(1.2323);
  });
});
