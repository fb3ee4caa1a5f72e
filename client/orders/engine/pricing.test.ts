import { describe, expect, it } from 'vitest';
import { exampleJob, exampleRefs, SEMI_GLOSS } from './exampleJob';
import { calculateJob, markupFromUnitPrice, unitPriceFromMarkup } from './index';

describe('unit price from a markup', () => {
  it.each([
    // [cost price, quantity, markup, unit price]
    [9479.18, 10000, 30, 1.2323],
    [1000, 3, 0, 333.3333],
    [1000, 6, 0, 166.6667], // 166.66666… rounds up
    [0.5, 10000, 0, 0.0001], // exactly half of the last decimal rounds up
    [15874.22, 1, 184.25, 45122.4704], // 45 122.47035, 45 122.470349999… in binary fractions
    [-0.5, 10000, 0, 0], // a negative half goes up too
    [9479.18, 0, 30, 0],
    [0, 10000, 30, 0],
    [NaN, 10000, 30, 0],
  ])('C %s, q %s, m %s → %s', (cost, quantity, markup, unit) => {
    expect(unitPriceFromMarkup(cost, quantity, markup)).toBe(unit);
  });
});

describe('unit price over a grid of costs and markups', () => {
  it('agrees with whole-number arithmetic', () => {
    // Cost K kopecks, markup M hundredths of a per cent: the price is
    // K·(10000 + M) millionths exactly, so the unit price in ten-thousandths
    // is that over 100·q, rounded half upwards.
    const wrong: string[] = [];
    for (let k = 1n; k < 3_000_000n; k = k * 3n + 7n) {
      for (let m = 0n; m <= 40_000n; m += 125n) {
        for (const q of [1n, 2n, 3n, 8n, 10n, 1000n, 10_000n, 12_345n]) {
          const expected = Number((2n * k * (10_000n + m) + 100n * q) / (200n * q)) / 1e4;
          const got = unitPriceFromMarkup(Number(k) / 100, Number(q), Number(m) / 100);
          if (got !== expected) wrong.push(`C ${Number(k) / 100}, q ${q}, m ${Number(m) / 100}: ${got}, not ${expected}`);
        }
      }
    }
    expect(wrong).toEqual([]);
  });
});

describe('markup from a target unit price', () => {
  it.each([
    // [unit price, quantity, cost price, markup]
    [1.2323, 10000, 9479.18, ((12323 - 9479.18) / 9479.18) * 100],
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
  // Only the main material is costed, so the cost price is its area × price.
  const materialOnly = { IncInks: false, IncDie: false, IncOrthotec: false, IncCliche: false, IncEnergy: false, IncSlitter: false };

  it.each([
    // [price per m², quantity, markup, cost price, markup amount, price, the description's last lines]
    // 113.28 m² × 186.2038; 15 % of 21 093.17 is 3 163.9755 exactly
    [
      186.2038,
      10000,
      15,
      21093.17,
      3163.9755,
      24257.1455,
      ['📈 Націнка 15.0%: 3 163,976 грн', '🏆 ЦІНА ДЛЯ КЛІЄНТА: 24 257 грн (2.4257 грн/шт)'],
    ],
    // 32 m² (make-ready only) × 496.069375; one label at 45 122.47035
    [
      496.069375,
      1,
      184.25,
      15874.22,
      29248.25035,
      45122.47035,
      ['📈 Націнка 184.3%: 29 248,25 грн', '🏆 ЦІНА ДЛЯ КЛІЄНТА: 45 122 грн (45122.4704 грн/шт)'],
    ],
  ])(
    '%s грн/м² × %i labels at a markup of %s: cost %s, markup amount %s, price %s',
    (price, quantity, markup, cost, amount, total, lines) => {
      const refs = exampleRefs({ materials: [{ ...SEMI_GLOSS, pricePerUnit: price }] });
      const outcome = calculateJob(exampleJob({ ...materialOnly, quantity, marginPercent: markup }), refs);
      if (!outcome.ok) throw new Error('refused');
      expect(outcome.result).toMatchObject({ costPrice: cost, markupAmount: amount, price: total });
      expect(outcome.result.description.replaceAll('\u00a0', ' ').split('\n').slice(-3)).toEqual([lines[0], '='.repeat(40), lines[1]]);
    },
  );

  it('gives no unit price for no labels', () => {
    const outcome = calculateJob(exampleJob({ quantity: 0 }), exampleRefs());
    expect(outcome.ok && outcome.result.unitPrice).toBe(0);
    expect(outcome.ok && outcome.result.description).toMatch(/\(0\.0000 грн\/шт\)$/);
  });
});
