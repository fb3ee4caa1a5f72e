// From cost price to the customer's price, and between markup and unit price.
// Worked out in decimals: a markup amount or a price that lies exactly on a
// half must round up, which binary fractions get wrong (15 % of 21 093.17 is
// 3 163.9755, not 3 163.9754999…).

import { decimal, roundedQuotient, toNumber, wholeUnlessNearHalf, type Decimal } from '../../records/decimal';
import { num } from './inputs';

export interface Pricing {
  markupAmount: number;
  /** Unrounded. */
  price: number;
  /** Whole hryvnias. */
  finalPrice: number;
  /** Per label, 4 decimals; 0 for no labels. */
  unitPrice: number;
}

const PER_CENT = decimal(0.01);

/** The markup amount and the price it gives, exactly. */
function marked(costPrice: number, markup: number): { markupAmount: Decimal; price: Decimal } {
  const cost = decimal(costPrice);
  const markupAmount = cost.times(decimal(markup)).times(PER_CENT);
  return { markupAmount, price: cost.plus(markupAmount) };
}

/**
 * The price per `quantity` rounded half upwards at `decimals`. The price's
 * nearest double divided in binary is within a few ulps of the exact
 * quotient, so only a quotient that close to a half needs the exact division.
 */
function perPiece(price: Decimal, nearest: number, quantity: number, decimals: number): number {
  const scale = 10 ** decimals;
  const scaled = (nearest / quantity) * scale;
  const whole = wholeUnlessNearHalf(scaled, Math.abs(scaled) * 4e-15);
  return whole === null ? toNumber(roundedQuotient(price, quantity, decimals)) : whole / scale;
}

export function priceJob(costPrice: number, quantity: number, markup: number): Pricing {
  const { markupAmount, price } = marked(costPrice, markup);
  const nearest = toNumber(price);
  return {
    markupAmount: toNumber(markupAmount),
    price: nearest,
    finalPrice: perPiece(price, nearest, 1, 0),
    unitPrice: quantity > 0 ? perPiece(price, nearest, quantity, 4) : 0,
  };
}

/** Unit price at a markup, 4 decimals; 0 when there is no cost or no quantity. */
export function unitPriceFromMarkup(costPrice: number, quantity: number, markup: number): number {
  const c = num(costPrice);
  const q = num(quantity);
  if (c === 0 || q === 0) return 0;
  const { price } = marked(c, num(markup));
  return perPiece(price, toNumber(price), q, 4);
}

/**
 * The markup that yields a target unit price, unrounded (the next
 * calculation takes it as it is). No target price means no revenue: −100.
 * Without a cost price every markup gives the same price, so the answer is 0.
 */
export function markupFromUnitPrice(unitPrice: number, quantity: number, costPrice: number): number {
  const p = num(unitPrice);
  const c = num(costPrice);
  if (!(p > 0)) return -100;
  if (c === 0) return 0;
  // The revenue less the cost is exact; only the division by the cost rounds,
  // at the 20th decimal, far below the hundredths the markup is shown with.
  return toNumber(
    decimal(p)
      .times(decimal(num(quantity)))
      .minus(c)
      .times(100)
      .div(c),
  );
}
