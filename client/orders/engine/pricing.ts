// From cost price to the customer's price, and between markup and unit price.

import { roundHalfUp } from '../../ui/format';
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

export function priceJob(costPrice: number, quantity: number, markup: number): Pricing {
  const markupAmount = markup / 100 * costPrice;
  const price = costPrice + markupAmount;
  return {
    markupAmount,
    price,
    finalPrice: roundHalfUp(price),
    unitPrice: quantity > 0 ? roundHalfUp(price / quantity, 4) : 0,
  };
}

/** Unit price at a markup, 4 decimals; 0 when there is no cost or no quantity. */
export function unitPriceFromMarkup(costPrice: number, quantity: number, markup: number): number {
  const c = num(costPrice);
  const q = num(quantity);
  if (c === 0 || q === 0) return 0;
  return roundHalfUp(c * (1 + num(markup) / 100) / q, 4);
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
  return num((p * num(quantity) - c) / c * 100);
}
