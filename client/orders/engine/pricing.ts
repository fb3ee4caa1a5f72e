// From cost price to the customer's price, and between markup and unit price.
// Worked out in decimals: a markup amount or a price that lies exactly on a
// half must round up, which binary fractions get wrong (15 % of 21 093.17 is
// 3 163.9755, not 3 163.9754999…).

import { decimal, roundedHalfUp, roundedQuotient, toNumber, type Decimal } from '../../records/decimal';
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

export function priceJob(costPrice: number, quantity: number, markup: number): Pricing {
  const { markupAmount, price } = marked(costPrice, markup);
  return {
    markupAmount: toNumber(markupAmount),
    price: toNumber(price),
    finalPrice: toNumber(roundedHalfUp(price, 0)),
    unitPrice: quantity > 0 ? toNumber(roundedQuotient(price, quantity, 4)) : 0,
  };
}

/** Unit price at a markup, 4 decimals; 0 when there is no cost or no quantity. */
export function unitPriceFromMarkup(costPrice: number, quantity: number, markup: number): number {
  const c = num(costPrice);
  const q = num(quantity);
  if (c === 0 || q === 0) return 0;
  return toNumber(roundedQuotient(marked(c, num(markup)).price, q, 4));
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
  return toNumber(decimal(p).times(decimal(num(quantity))).minus(c).times(100).div(c));
}
