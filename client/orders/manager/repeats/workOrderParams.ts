import type { Anilox, Material, Raport } from '../../../records/reference';
import type { InkRow } from '../../engine';
import { fitInkRows, type CalculatorForm } from '../calculatorForm';
import type { JsonObject } from '../drafts/snapshot';

// A finished work order's parameters as the production system stores them:
// capitalised fields that name materials, the repeat and anilox rolls by
// text instead of by id. Reading them into the calculator form resolves
// those texts against the section's reference lists.

/** The reference lists the texts are resolved against. */
export interface WorkOrderReferences {
  readonly materials: readonly Material[];
  readonly raports: readonly Raport[];
  readonly aniloxes: readonly Anilox[];
}

/** A field of a type no rule can read; the load stops and the form stays as it was. */
export class WorkOrderFieldError extends Error {}

// Field readers. Absent and null read as the fallback; a value of another
// type is an error rather than a silent default, so the manager learns that
// the order did not load as stored.

function text(p: JsonObject, field: string): string {
  const value = p[field];
  if (value === undefined || value === null) return '';
  if (typeof value === 'string') return value;
  throw new WorkOrderFieldError(`поле ${field} не є текстом`);
}

function number(p: JsonObject, field: string, fallback: number): number {
  const value = p[field];
  if (value === undefined || value === null) return fallback;
  const read = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  if (Number.isFinite(read)) return read;
  throw new WorkOrderFieldError(`поле ${field} не є числом`);
}

const whole = (p: JsonObject, field: string, fallback: number) => Math.trunc(number(p, field, fallback));

function flag(p: JsonObject, field: string, fallback: boolean): boolean {
  const value = p[field];
  if (value === undefined || value === null) return fallback;
  if (typeof value === 'boolean') return value;
  throw new WorkOrderFieldError(`поле ${field} не є так/ні`);
}

const normalName = (name: string) => name.trim().toLowerCase();

/** Material ids by trimmed, lower-cased name; the first material of a name wins. */
export function materialIndex(materials: readonly Material[]): ReadonlyMap<string, string> {
  const index = new Map<string, string>();
  for (const material of materials) {
    const key = normalName(material.name ?? '');
    if (!index.has(key)) index.set(key, String(material.id));
  }
  return index;
}

/** A material named by text: none for an empty text, a "---" placeholder, "Немає" or an unknown name. */
export function materialIdByName(name: string, index: ReadonlyMap<string, string>): string {
  if (name.trim() === '' || name.includes('---') || name.includes('Немає')) return '';
  return index.get(normalName(name)) ?? '';
}

/** The repeat whose teeth follow the first "Z" of the text ("Z 96", "z96"). */
export function raportIdByText(value: string, raports: readonly Raport[]): string {
  const match = /z\s*(\d+)/i.exec(value);
  if (!match) return '';
  const teeth = Number(match[1]);
  const raport = raports.find((r) => r.z === teeth);
  return raport ? String(raport.id) : '';
}

const LINEATURE_AND_VOLUME = /(\d+)\s*\((\d+(?:[.,]\d+)?)\)/;

/** "400 (3.5)": lineature 400 and a volume within 0.1 of 3.5; otherwise a lineature or volume written as the text. */
export function aniloxIdByText(value: string, aniloxes: readonly Anilox[]): string {
  const pair = LINEATURE_AND_VOLUME.exec(value);
  if (pair) {
    const lineature = Number(pair[1]);
    const volume = Number(pair[2].replace(',', '.'));
    const anilox = aniloxes.find((a) => a.lineature === lineature && Math.abs(a.volume - volume) < 0.1);
    return anilox ? String(anilox.id) : '';
  }
  const wanted = value.trim();
  if (wanted === '') return '';
  const anilox = aniloxes.find((a) => String(a.lineature) === wanted || String(a.volume) === wanted);
  return anilox ? String(anilox.id) : '';
}

/** The screen mesh: the first anilox whose lineature or volume reads as the text or whose comment contains it. */
export function meshIdByText(value: string, aniloxes: readonly Anilox[]): string {
  if (value === '' || value.includes('---') || value.includes('Оберіть')) return '';
  const lower = value.toLowerCase();
  const anilox = aniloxes.find(
    (a) => String(a.lineature) === value || String(a.volume) === value || (a.comment ?? '').toLowerCase().includes(lower),
  );
  return anilox ? String(anilox.id) : '';
}

/** The core named by number: 1 or 40 is the 40 mm core, 2 or 25 the 25 mm one, anything else 76 mm. */
export function coreDiameterOf(value: number): string {
  if (value === 1 || value === 40) return '40 мм';
  if (value === 2 || value === 25) return '25 мм';
  return '76 мм';
}

/** Work-order parameters are told from a calculator snapshot by these fields. */
export const isWorkOrderParams = (data: JsonObject): boolean => 'Client' in data || 'Quantity' in data;

/**
 * The form filled from work-order parameters. Throws WorkOrderFieldError
 * before changing anything when a field has a type its rule cannot read.
 */
export function applyWorkOrderParams(form: CalculatorForm, p: JsonObject, refs: WorkOrderReferences, colourLimit: number): CalculatorForm {
  const materials = materialIndex(refs.materials);
  const material = (field: string) => materialIdByName(text(p, field), materials);
  const quantity = whole(p, 'Quantity', 0);
  const labelsPerRoll = whole(p, 'LabelsPerRoll', 0);
  const colorsCount = Math.max(0, whole(p, 'Colors', 0));
  const inks = p.Inks;
  const inkRows: InkRow[] = Array.isArray(inks)
    ? inks.map((ink: unknown) => {
        if (typeof ink !== 'object' || ink === null || Array.isArray(ink)) throw new WorkOrderFieldError('елемент Inks не є об’єктом');
        const row = ink as JsonObject;
        return {
          inkId: materialIdByName(text(row, 'Ink'), materials),
          aniloxId: aniloxIdByText(text(row, 'Anilox'), refs.aniloxes),
          coverage: whole(row, 'Cov', 50),
        };
      })
    : [];

  return {
    ...form,
    selectedClient: text(p, 'Client'),
    orderName: text(p, 'OrderName'),
    quantity: quantity > 0 ? quantity : 10000,
    material1Id: material('Material1'),
    material2Id: material('Material2'),
    coldFoilId: material('Foil1'),
    foil2Id: material('Foil2'),
    boppId: material('Bopp'),
    bopetId: material('Bopet'),
    orthotecScreenInkId: material('OrthotecScreenInk'),
    orthotecHotFoilMatId: material('OrthotecHotFoilMat'),
    selectedRaportId: raportIdByText(text(p, 'Raport'), refs.raports),
    colorsCount,
    newClichesCount: Math.max(0, whole(p, 'NewCliches', 0)),
    UseSlitter: flag(p, 'UseSlitter', true),
    labelsPerRoll: labelsPerRoll > 0 ? labelsPerRoll : 1000,
    windingOrientation: whole(p, 'Orientation', 0) + 1,
    coreDiameter: coreDiameterOf(number(p, 'CoreDiameter', 76)),
    tubePrice: number(p, 'TubePrice', 70),
    lengthRepeat: number(p, 'LengthRepeat', 0),
    gapRepeat: number(p, 'GapRepeat', 0),
    heightFormat: number(p, 'HeightFormat', 0),
    gapFormat: number(p, 'GapFormat', 4),
    labelsAcross: whole(p, 'LabelsAcross', 1),
    materialWebWidth: whole(p, 'MaterialFormat', 0),
    chkNewDie: flag(p, 'NewDieChecked', true),
    selectedExistingDieName: text(p, 'DieName'),
    chkOrthotecCongreve: flag(p, 'OrthotecCongreve', false),
    chkOrthotecScreen: flag(p, 'OrthotecScreen', false),
    chkOrthotecHotFoil: flag(p, 'OrthotecHotFoil', false),
    orthotecScreenMeshId: meshIdByText(text(p, 'OrthotecScreenMesh'), refs.aniloxes),
    orthotecScreenCov: whole(p, 'OrthotecScreenCov', 20),
    IncInks: flag(p, 'IncInks', true),
    IncCliche: flag(p, 'IncCliche', true),
    IncDie: flag(p, 'IncDie', true),
    IncEnergy: flag(p, 'IncEnergy', true),
    IncOrthotec: flag(p, 'IncOrthotec', true),
    IncSlitter: flag(p, 'IncSlitter', true),
    marginPercent: number(p, 'Margin', 30),
    inkRows: fitInkRows(inkRows, colorsCount, colourLimit),
  };
}
