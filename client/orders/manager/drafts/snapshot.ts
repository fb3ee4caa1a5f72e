import type { InkRow } from '../../engine';
import { formatPlain } from '../../../ui/format';
import { fitInkRows, newInkRow, type CalculatorForm } from '../calculatorForm';

// The calculator form as drafts keep it and a launched order carries it: a
// flat JSON object that refers to records by the decimal text of their id.
// Saving writes the fields below in this order; reading takes any JSON object
// and never throws.
//
// Snapshots written before the ink rows, the slitting flag and the include
// flags were saved lack some of what the costing reads; they are read as they
// always were: a missing, empty, zero or mistyped value falls back to the
// calculator's usual default, and what they lack stays as the form had it.
// A snapshot with its include flags has everything the costing reads and is
// read back as written, zeros included, so it costs the same once reopened.

/** The costing's other inputs (ink rows, slitting and include flags) are written after the fields below. */
export interface CalculatorSnapshot extends Pick<
  CalculatorForm,
  'inkRows' | 'UseSlitter' | 'IncInks' | 'IncDie' | 'IncOrthotec' | 'IncCliche' | 'IncEnergy' | 'IncSlitter'
> {
  selectedClient: string;
  orderName: string;
  quantity: number;
  material1Id: string;
  material2Id: string;
  selectedRaportId: string;
  coldFoilId: string;
  colorsCount: number;
  newClichesCount: number;
  foil2Id: string;
  boppId: string;
  bopetId: string;
  lengthRepeat: number;
  gapRepeat: number;
  heightFormat: number;
  gapFormat: number;
  labelsAcross: number;
  chkNewDie: boolean;
  selectedExistingDieName: string;
  chkOrthotecCongreve: boolean;
  chkOrthotecScreen: boolean;
  orthotecScreenInkId: string;
  orthotecScreenMeshId: string;
  orthotecScreenCov: number;
  chkOrthotecHotFoil: boolean;
  orthotecHotFoilMatId: string;
  marginPercent: number;
  windingOrientation: number;
  coreDiameter: string;
  tubePrice: number;
  labelsPerRoll: number;
}

export function buildSnapshot(form: CalculatorForm): CalculatorSnapshot {
  return {
    selectedClient: form.selectedClient,
    orderName: form.orderName,
    quantity: form.quantity,
    material1Id: form.material1Id,
    material2Id: form.material2Id,
    selectedRaportId: form.selectedRaportId,
    coldFoilId: form.coldFoilId,
    colorsCount: form.colorsCount,
    newClichesCount: form.newClichesCount,
    foil2Id: form.foil2Id,
    boppId: form.boppId,
    bopetId: form.bopetId,
    lengthRepeat: form.lengthRepeat,
    gapRepeat: form.gapRepeat,
    heightFormat: form.heightFormat,
    gapFormat: form.gapFormat,
    labelsAcross: form.labelsAcross,
    chkNewDie: form.chkNewDie,
    selectedExistingDieName: form.selectedExistingDieName,
    chkOrthotecCongreve: form.chkOrthotecCongreve,
    chkOrthotecScreen: form.chkOrthotecScreen,
    orthotecScreenInkId: form.orthotecScreenInkId,
    orthotecScreenMeshId: form.orthotecScreenMeshId,
    orthotecScreenCov: form.orthotecScreenCov,
    chkOrthotecHotFoil: form.chkOrthotecHotFoil,
    orthotecHotFoilMatId: form.orthotecHotFoilMatId,
    marginPercent: form.marginPercent,
    windingOrientation: form.windingOrientation,
    coreDiameter: form.coreDiameter,
    tubePrice: form.tubePrice,
    labelsPerRoll: form.labelsPerRoll,
    inkRows: form.inkRows.map(({ inkId, aniloxId, coverage }) => ({ inkId, aniloxId, coverage })),
    UseSlitter: form.UseSlitter,
    IncInks: form.IncInks,
    IncDie: form.IncDie,
    IncOrthotec: form.IncOrthotec,
    IncCliche: form.IncCliche,
    IncEnergy: form.IncEnergy,
    IncSlitter: form.IncSlitter,
  };
}

/** "100x70 (Z-2)": label length by height, then the number of lanes (not the repeat's teeth). */
export function labelFormatName(form: Pick<CalculatorForm, 'lengthRepeat' | 'heightFormat' | 'labelsAcross'>): string {
  return `${formatPlain(form.lengthRepeat)}x${formatPlain(form.heightFormat)} (Z-${formatPlain(form.labelsAcross)})`;
}

export type JsonObject = Readonly<Record<string, unknown>>;

/** The stored text as a JSON object; null when it is not JSON or not an object. */
export function parseJsonObject(text: unknown): JsonObject | null {
  if (typeof text !== 'string') return null;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as JsonObject) : null;
}

// Readers of one stored value. A number may also arrive as its decimal text.

const numberOr = (value: unknown, fallback: number): number => {
  const number = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  return Number.isFinite(number) ? number : fallback;
};

/** A number, or the fallback when it is missing, unreadable or 0. */
const nonZero = (value: unknown, fallback: number): number => numberOr(value, 0) || fallback;
const wholeNonZero = (value: unknown, fallback: number): number => Math.trunc(numberOr(value, 0)) || fallback;
const wholeOr = (value: unknown, fallback: number): number => Math.trunc(numberOr(value, fallback));
const textOf = (value: unknown): string => (typeof value === 'string' ? value : '');
const idOf = (value: unknown): string =>
  typeof value === 'string' ? value : typeof value === 'number' && Number.isFinite(value) ? String(value) : '';

function inkRowOf(value: unknown): InkRow {
  if (typeof value !== 'object' || value === null) return newInkRow();
  const row = value as JsonObject;
  const coverage = Math.trunc(numberOr(row.coverage, 0));
  return { inkId: idOf(row.inkId), aniloxId: idOf(row.aniloxId), coverage: coverage > 0 ? coverage : 50 };
}

/** Written with everything the costing reads (see above). */
export const isWholeSnapshot = (s: JsonObject): boolean => typeof s.IncInks === 'boolean';

/**
 * The form with a snapshot's values. Everything the snapshot does not carry
 * (shipping date, unit price, pricing mode, and for an older snapshot the
 * ink rows, include and slitting flags) stays as it was.
 */
export function applySnapshot(form: CalculatorForm, s: JsonObject): CalculatorForm {
  return isWholeSnapshot(s) ? applyWholeSnapshot(form, s) : applyOlderSnapshot(form, s);
}

function applyWholeSnapshot(form: CalculatorForm, s: JsonObject): CalculatorForm {
  const colorsCount = Math.max(0, wholeOr(s.colorsCount, 0));
  const rows = Array.isArray(s.inkRows) ? s.inkRows.map(inkRowOf) : [];
  return {
    ...applyOlderSnapshot(form, s),
    quantity: Math.max(0, wholeOr(s.quantity, 10000)),
    colorsCount,
    newClichesCount: Math.max(0, wholeOr(s.newClichesCount, 0)),
    gapFormat: numberOr(s.gapFormat, 4),
    labelsAcross: wholeOr(s.labelsAcross, 1),
    orthotecScreenCov: wholeOr(s.orthotecScreenCov, 20),
    marginPercent: numberOr(s.marginPercent, 30),
    windingOrientation: wholeOr(s.windingOrientation, 1),
    tubePrice: numberOr(s.tubePrice, 70),
    labelsPerRoll: wholeOr(s.labelsPerRoll, 1000),
    inkRows: fitInkRows(rows, colorsCount, colorsCount),
    UseSlitter: s.UseSlitter !== false,
    IncInks: s.IncInks === true,
    IncDie: s.IncDie !== false,
    IncOrthotec: s.IncOrthotec !== false,
    IncCliche: s.IncCliche !== false,
    IncEnergy: s.IncEnergy !== false,
    IncSlitter: s.IncSlitter !== false,
  };
}

function applyOlderSnapshot(form: CalculatorForm, s: JsonObject): CalculatorForm {
  return {
    ...form,
    selectedClient: textOf(s.selectedClient),
    orderName: textOf(s.orderName),
    quantity: Math.max(0, wholeNonZero(s.quantity, 10000)) || 10000,
    material1Id: idOf(s.material1Id),
    material2Id: idOf(s.material2Id),
    coldFoilId: idOf(s.coldFoilId),
    foil2Id: idOf(s.foil2Id),
    boppId: idOf(s.boppId),
    bopetId: idOf(s.bopetId),
    selectedRaportId: idOf(s.selectedRaportId),
    colorsCount: Math.max(0, wholeNonZero(s.colorsCount, 0)),
    newClichesCount: Math.max(0, wholeNonZero(s.newClichesCount, 0)),
    lengthRepeat: nonZero(s.lengthRepeat, 0),
    gapRepeat: nonZero(s.gapRepeat, 0),
    heightFormat: nonZero(s.heightFormat, 0),
    gapFormat: nonZero(s.gapFormat, 4),
    labelsAcross: wholeNonZero(s.labelsAcross, 1),
    // A draft that never stored the flag predates it: such drafts were new dies.
    chkNewDie: 'chkNewDie' in s ? s.chkNewDie === true : true,
    selectedExistingDieName: textOf(s.selectedExistingDieName),
    chkOrthotecCongreve: s.chkOrthotecCongreve === true,
    chkOrthotecScreen: s.chkOrthotecScreen === true,
    chkOrthotecHotFoil: s.chkOrthotecHotFoil === true,
    orthotecScreenInkId: idOf(s.orthotecScreenInkId),
    orthotecScreenMeshId: idOf(s.orthotecScreenMeshId),
    orthotecHotFoilMatId: idOf(s.orthotecHotFoilMatId),
    orthotecScreenCov: wholeNonZero(s.orthotecScreenCov, 20),
    marginPercent: nonZero(s.marginPercent, 30),
    windingOrientation: wholeNonZero(s.windingOrientation, 1),
    coreDiameter: textOf(s.coreDiameter) || '76 мм',
    tubePrice: nonZero(s.tubePrice, 70),
    labelsPerRoll: wholeNonZero(s.labelsPerRoll, 1000),
  };
}

/**
 * A template's snapshot: a draft's fields plus the material width field and
 * the ink rows, which templates carry. `colourLimit` is the press's number of
 * printing sections.
 */
export function applyTemplateSnapshot(form: CalculatorForm, s: JsonObject, colourLimit: number): CalculatorForm {
  const next = applySnapshot(form, s);
  const rows = Array.isArray(s.inkRows) ? s.inkRows.map(inkRowOf) : [];
  return { ...next, materialWebWidth: nonZero(s.materialWebWidth, 0), inkRows: fitInkRows(rows, next.colorsCount, colourLimit) };
}

/**
 * A form filled from stored parameters. `asSaved` says the parameters carried
 * everything the costing reads, their plate count included: the colour count
 * rule may then only hold the press's limit, not raise the plates.
 */
export interface LoadedForm {
  readonly form: CalculatorForm;
  readonly asSaved: boolean;
}

/** A draft's stored text loaded into the form; null when the text cannot be read. */
export function loadDraft(form: CalculatorForm, jsonData: unknown): LoadedForm | null {
  const snapshot = parseJsonObject(jsonData);
  return snapshot ? { form: applySnapshot(form, snapshot), asSaved: isWholeSnapshot(snapshot) } : null;
}
