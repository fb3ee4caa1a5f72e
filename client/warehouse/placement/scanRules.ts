import { failureText, type Failure } from '../../frame/request';
import type { Rack } from '../wmsRecords';

// What a scan means and what it leads to. A handheld scanner types the code
// it read followed by Enter, and a person may type one the same way. A
// location's label carries "RACK-" and eight hexadecimal digits, a roll's "R-"
// and the roll's number. A location scanned first becomes the target that
// every roll scanned after it goes to; a roll scanned without a target waits
// for the location scanned next, and only that one roll goes there.

export type Scan =
  | { readonly kind: 'location'; readonly code: string }
  | { readonly kind: 'roll'; readonly code: string }
  | { readonly kind: 'other'; readonly text: string };

const LOCATION_CODE = /^RACK-[0-9A-F]{8}$/;
// The back-end gives roll codes: ours are "R-" and digits, another may use letters too.
const ROLL_CODE = /^R-[0-9A-Z-]{1,62}$/;

/** Blanks around a scan are the scanner's and letter case is no part of a code; null when nothing was typed. */
export function readScan(typed: string): Scan | null {
  const text = typed.trim();
  if (text === '') return null;
  const code = text.toUpperCase();
  if (LOCATION_CODE.test(code)) return { kind: 'location', code };
  if (ROLL_CODE.test(code)) return { kind: 'roll', code };
  return { kind: 'other', text };
}

export interface ScanState {
  /** Where each roll scanned goes at once. */
  readonly target: Rack | null;
  /** A roll scanned while there was no target, waiting for its location. */
  readonly waitingRoll: string | null;
}

export const NO_SCAN: ScanState = { target: null, waitingRoll: null };

export type ScanStep =
  | { readonly kind: 'target'; readonly location: Rack }
  | { readonly kind: 'wait'; readonly roll: string }
  | { readonly kind: 'place'; readonly roll: string; readonly location: Rack }
  | { readonly kind: 'unknownLocation'; readonly code: string }
  | { readonly kind: 'notACode'; readonly text: string };

/** `locations` are keyed by their barcode in upper case. */
export function scanStep(state: ScanState, scan: Scan, locations: ReadonlyMap<string, Rack>): ScanStep {
  if (scan.kind === 'other') return { kind: 'notACode', text: scan.text };
  if (scan.kind === 'roll') {
    return state.target ? { kind: 'place', roll: scan.code, location: state.target } : { kind: 'wait', roll: scan.code };
  }
  const location = locations.get(scan.code);
  if (!location) return { kind: 'unknownLocation', code: scan.code };
  return state.waitingRoll ? { kind: 'place', roll: state.waitingRoll, location } : { kind: 'target', location };
}

/** The state a step leaves behind; a placement, whatever its outcome, leaves no roll waiting. */
export function stateAfter(state: ScanState, step: ScanStep): ScanState {
  switch (step.kind) {
    case 'target':
      return { target: step.location, waitingRoll: null };
    case 'wait':
      return { ...state, waitingRoll: step.roll };
    case 'place':
      return { ...state, waitingRoll: null };
    default:
      return state;
  }
}

export const locationsByCode = (racks: readonly Rack[]): ReadonlyMap<string, Rack> =>
  new Map(racks.map((rack) => [rack.Barcode.toUpperCase(), rack]));

const shown = (text: string) => (text.length > 40 ? text.slice(0, 39) + '…' : text);

/** What the field says after a step that needs no answer from the back-end. */
export function stepText(step: Exclude<ScanStep, { kind: 'place' }>): string {
  switch (step.kind) {
    case 'target':
      return `Ціль: ${step.location.Name}. Скануйте рулони`;
    case 'wait':
      return `Рулон ${step.roll}: тепер відскануйте локацію`;
    case 'unknownLocation':
      return `Невідома локація: ${step.code}`;
    case 'notACode':
      return `Невідомий код «${shown(step.text)}»: очікується локація (RACK-…) або рулон (R-…)`;
  }
}

export const placedText = (roll: string, location: Rack) => `Розміщено: ${roll} → ${location.Name}`;

export const UNSUPPORTED = 'Цей сервер не підтримує розміщення рулонів';

/** The text an older back-end answers for a path it does not know. */
const GENERIC_NOT_FOUND = 'Ресурс не знайдено';

/**
 * A back-end without the placement routes answers 405 or 501, or 404 with
 * its generic text, nothing, or a page of markup or JSON; the placement
 * route's own 404 (an unknown roll or location) carries a plain reason.
 */
export function isMissingRoute(failure: Failure): boolean {
  if (failure.kind !== 'refused') return false;
  if (failure.status === 405 || failure.status === 501) return true;
  if (failure.status !== 404) return false;
  const text = failure.text.trim();
  return text === '' || text === GENERIC_NOT_FOUND || text.startsWith('<') || text.startsWith('{');
}

export const placementFailureText = (failure: Failure): string =>
  isMissingRoute(failure) ? UNSUPPORTED : failureText('Помилка розміщення: ', failure, "Помилка зв'язку: ");
