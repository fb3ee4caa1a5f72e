import { describe, expect, it } from 'vitest';
import { exampleJob, exampleRefs } from './exampleJob';
import { calculateJob, markupFromUnitPrice, unitPriceFromMarkup } from './index';

describe('unit price from a markup', () => {
  it.each([
    // [cost price, quantity, markup, unit price]
    [9479.18, 10000, 30, 1.2323],
    [1000, 3, 0, 333.3333],
    [1000, 6, 0, 166.6667], // 166.66666… rounds up
    [0.5, 10000, 0, 0.0001], // exactly half of the last decimal rounds up
    [9479.18, 0, 30, 0],
    [0, 10000, 30, 0],
    [NaN, 10000, 30, 0],
  ])('C %s, q %s, m %s → %s', (cost, quantity, markup, unit) => {
    expect(unitPriceFromMarkup(cost, quantity, markup)).toBe(unit);
  });
});

describe('markup from a target unit price', () => {
  it.each([
    // [unit price, quantity, cost price, markup]
    [1.2323, 10000, 9479.18, (12323 - 9479.18) / 9479.18 * 100],
    [0.5, 2000, 1000, 0],
    [0, 10000, 9479.18, -100],
    [-1, 10000, 9479.18, -100],
    [1, 10000, 0, 0], // with no cost every markup gives the same price
    [Infinity, 10000, 100, -100],
  ])('p %s, q %s, C %s → %s', (unit, quantity, cost, markup) => {
    expect(markupFromUnitPrice(unit, quantity, cost)).toBeCloseTo(markup, 9);
  });

  it('round-trips through the next calculation unrounded', () => {
    const target = 1.5;
    const markup = markupFromUnitPrice(target, 10000, 9479.18);
    const outcome = calculateJob(exampleJob(), exampleRefs(), 10000, markup);
    expect(outcome.ok && outcome.result.unitPrice).toBe(target);
    expect(outcome.ok && outcome.result.finalPrice).toBe(15000);
  });
});

describe('totals', () => {
  it('gives no unit price for no labels', () => {
    const outcome = calculateJob(exampleJob({ quantity: 0 }), exampleRefs());
    expect(outcome.ok && outcome.result.unitPrice).toBe(0);
    expect(outcome.ok && outcome.result.description).toMatch(/\(0\.0000 грн\/шт\)$/);
  });

});
