import type { Anilox, MachineProfile, Material, Raport } from '../../records/reference';

/**
 * One printing section's ink. Ids are the decimal text of a record's `id`,
 * empty when none is chosen.
 */
export interface InkRow {
  inkId: string;
  aniloxId: string;
  /** Percent of the printed area covered by this ink. */
  coverage: number;
}

/**
 * The job as the calculator form holds it. Sizes in mm, prices in hryvnias.
 * Reference records are named by the decimal text of their `id`; the empty
 * text means none. Values come from stored drafts and templates too, so the
 * engine reads every field defensively.
 */
export interface JobParameters {
  orderName: string;
  quantity: number;
  lengthRepeat: number;
  gapRepeat: number;
  heightFormat: number;
  gapFormat: number;
  labelsAcross: number;
  selectedRaportId: string;
  colorsCount: number;
  newClichesCount: number;
  material1Id: string;
  material2Id: string;
  coldFoilId: string;
  foil2Id: string;
  boppId: string;
  bopetId: string;
  inkRows: InkRow[];
  chkNewDie: boolean;
  selectedExistingDieName: string;
  chkOrthotecCongreve: boolean;
  chkOrthotecScreen: boolean;
  orthotecScreenInkId: string;
  /** An Anilox whose volume stands for the screen mesh volume. */
  orthotecScreenMeshId: string;
  /** Percent. */
  orthotecScreenCov: number;
  chkOrthotecHotFoil: boolean;
  orthotecHotFoilMatId: string;
  UseSlitter: boolean;
  labelsPerRoll: number;
  /** Price of one 1200 mm core tube. */
  tubePrice: number;
  /** "76 мм", "40 мм" or "25 мм"; shown, not costed. */
  coreDiameter: string;
  /** Winding scheme 1..10 the customer receives. */
  windingOrientation: number;
  IncInks: boolean;
  IncDie: boolean;
  IncOrthotec: boolean;
  IncCliche: boolean;
  IncEnergy: boolean;
  IncSlitter: boolean;
  /** Percent on the cost price. */
  marginPercent: number;
}

export interface ReferenceData {
  /** Null until the press profile has loaded: every constant falls back. */
  profile: MachineProfile | null;
  raports: Raport[];
  materials: Material[];
  aniloxes: Anilox[];
}

/** What the job consumes of one material, ink included. */
export interface MaterialRequirement {
  materialId: number;
  materialName: string;
  /** m² for label stock and foils; kg for films costed by weight and for inks. */
  calculatedQuantity: number;
  /** Total linear metres, on material lines only. */
  linearMeters?: number;
}

/** Every cost is as it enters the cost price: 0 when its item is excluded. */
export interface CalculationResult {
  labelsAround: number;
  labelsPerRepeat: number;
  /** mm */
  webWidth: number;
  netMeters: number;
  makeReadyMeters: number;
  spliceMeters: number;
  finishingWasteMeters: number;
  totalMeters: number;
  materialsCost: number;
  inksCost: number;
  platesCost: number;
  dieCost: number;
  finishingCost: number;
  slittingCost: number;
  energyCost: number;
  costPrice: number;
  markupAmount: number;
  /** Cost price plus markup, unrounded. */
  price: number;
  /** Whole hryvnias. */
  finalPrice: number;
  /** Hryvnias per label, 4 decimals. */
  unitPrice: number;
  printerWinding: number;
  description: string;
  materialNeeds: MaterialRequirement[];
}

/** A refusal's message is shown to the user; null is the silent refusal. */
export type CalculationOutcome = { ok: true; result: CalculationResult } | { ok: false; message: string | null };
