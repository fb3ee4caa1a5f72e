// How forms read the numbers people type. Both a decimal point
// and a decimal comma are accepted, since Ukrainian keyboards and habits give
// the comma; surrounding blanks are ignored.

const WHOLE = /^[+-]?\d+$/;
const DECIMAL = /^[+-]?(\d+([.,]\d*)?|[.,]\d+)$/;

/** A whole number, or null when the text is not one. "00125" reads as 125. */
export function parseWhole(text: string): number | null {
  const trimmed = text.trim();
  return WHOLE.test(trimmed) ? Number(trimmed) : null;
}

/** A decimal number, or null when the text is not one. */
export function parseDecimal(text: string): number | null {
  const trimmed = text.trim();
  return DECIMAL.test(trimmed) ? Number(trimmed.replace(',', '.')) : null;
}

/** How many decimals a typed number carries ("1,250" → 3). */
export function typedDecimals(text: string): number {
  const match = /[.,](\d*)$/.exec(text.trim());
  return match ? match[1].length : 0;
}
