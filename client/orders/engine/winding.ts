// Winding schemes: how the labels face and lead on the finished roll. What
// the printer winds and what the customer receives differ by the rewinding
// passes in between: after an even number of them, none included, outside
// and inside are exchanged.

const SCHEME_NAMES: Readonly<Record<number, string>> = {
  1: 'Головою вперед (Зовні)',
  2: 'Ногами вперед (Зовні)',
  3: 'Читається (Зовні)',
  4: 'Не читається (Зовні)',
  5: 'Головою вперед (Всередині)',
  6: 'Ногами вперед (Всередині)',
  7: 'Читається (Всередині)',
  8: 'Не читається (Всередині)',
  9: 'Не має значення',
  10: 'Спеціальна',
};

export const windingSchemeName = (scheme: number): string => SCHEME_NAMES[scheme] ?? 'Невідомо';

/** Outside schemes 1–4 pair with inside schemes 5–8; 9, 10 and unknown numbers have no pair. */
const insideOut = (scheme: number): number => {
  if (scheme >= 1 && scheme <= 4 && Number.isInteger(scheme)) return scheme + 4;
  if (scheme >= 5 && scheme <= 8 && Number.isInteger(scheme)) return scheme - 4;
  return scheme;
};

/** Rewinding passes after printing: one per finishing process, one for the slitter. */
export function printerScheme(customerScheme: number, finishingProcesses: number, useSlitter: boolean): number {
  const passes = finishingProcesses + (useSlitter ? 1 : 0);
  return passes % 2 === 0 ? insideOut(customerScheme) : customerScheme;
}
