// How a location's name places it: rack-shelf-place, cut at every "-".
// "D-2-1" is rack D, shelf 2, place 1; a missing, digitless or zero shelf or
// place counts as 1, so "D" and "D-0-0" both stand on shelf 1, place 1.

export interface LocationPlace {
  /** The text before the first "-", trimmed; null when that is empty. */
  readonly prefix: string | null;
  readonly shelf: number;
  readonly place: number;
}

const LEADING_NUMBER = /^\s*(\d+)/;

/** Leading blanks allowed, reading stops at the first non-digit; nothing or 0 reads as 1. */
function positionOf(piece: string | undefined): number {
  const digits = piece === undefined ? null : LEADING_NUMBER.exec(piece);
  const number = digits ? Number(digits[1]) : 0;
  return number > 0 && Number.isFinite(number) ? number : 1;
}

export function parseLocationName(name: string): LocationPlace {
  const pieces = name.split('-');
  const prefix = pieces[0]!.trim();
  return { prefix: prefix === '' ? null : prefix, shelf: positionOf(pieces[1]), place: positionOf(pieces[2]) };
}
