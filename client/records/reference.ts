// The plant's reference records as they travel on the wire (resources under
// /api/, camelCase fields). The back-end assigns every `id`; a create carries
// none. An optional number the user left empty arrives as null.
//
// Money is in hryvnias throughout: `pricePerUnit`, `averagePrice` and
// `clichePriceCm2` are stored and used as hryvnias. Die prices and the
// default ink price are the only euro amounts, converted with `euroRate`.

/** Resource `Materials`: label stock, inks and varnishes, adhesives, films, foils. */
export interface Material {
  id: number;
  name: string;
  /** One of MATERIAL_CATEGORIES or any other text. */
  category: string;
  subCategory?: string | null;
  /** "м.кв", "кг", "шт" or "л" as the directory stores it; the warehouse also reads "м2". */
  unit?: string | null;
  /** Hryvnias per `unit`. */
  pricePerUnit: number;
  /** Critical stock level, in `unit`. */
  minQuantity: number;
  /** Mass per area in kg/m²: the weight factor of films and of stock kept in kilograms. */
  thickness?: number | null;
  /** Roll width in metres, three decimals. */
  width?: number | null;
  supplierId?: number | null;
  /** Stock balance in `unit`, kept by the back-end. */
  quantity?: number | null;
  /** Average purchase price, hryvnias per `unit`, kept by the back-end. */
  averagePrice?: number | null;
}

/** Resource `Aniloxes`: one type of anilox roll. */
export interface Anilox {
  id: number;
  /** Lines per centimetre. */
  lineature: number;
  /** Ink transfer volume, cm³/m². */
  volume: number;
  /** Rolls of this type on hand. */
  quantity: number;
  comment?: string | null;
}

/** Fields shared by working and calculated dies; sizes in millimetres. */
interface DieRecord {
  id: number;
  /** Such as "00241 z88 279x77". */
  name: string;
  /** Teeth of the print cylinder the die fits. */
  z: number;
  /** Label length along the web, mm. */
  lengthRepeat: number;
  /** Label height across the web, mm. */
  heightFormat: number;
  labelsAround?: number | null;
  labelsAcross?: number | null;
  /** Gap between labels along the web, mm. */
  gapRepeat?: number | null;
  /** Gap between lanes, mm. */
  gapFormat?: number | null;
  /** Material width without metallisation, mm; with metallisation it is 5 mm more. */
  webWidth: number;
  orderName?: string | null;
}

/** Resource `WorkingDies`: a die the plant owns. */
export interface WorkingDie extends DieRecord {
  /**
   * The drawing: DRAWING_IN_LIST in a list answer when one exists, the whole
   * drawing (data URL, or bare base64 of a PDF or PNG) when read alone.
   */
  imageBase64?: string | null;
}

/** Resource `CalculatedDies`: a die computed for a job and not yet made. */
export interface CalculatedDie extends DieRecord {
  /** Sent empty by the create form; a calculated die has no drawing. */
  imageBase64?: string | null;
}

/** What a die list carries in `imageBase64` for a die that has a drawing. */
export const DRAWING_IN_LIST = 'HAS_IMAGE';

/** Resource `MachineProfiles`: cost and speed constants of a press and its line. */
export interface MachineProfile {
  id: number;
  machineName: string;
  maxColors: number;
  /** Metres per minute. */
  printSpeedMMin: number;
  /** Minutes. */
  baseSetupTimeMin: number;
  /** Minutes per colour. */
  setupTimePerColorMin: number;
  /** Make-ready waste, metres per colour. */
  setupMetersPerColor: number;
  /** Waste per roll change, metres. */
  rollChangeMeters?: number | null;
  /** Hryvnias per cm² of printing plate. */
  clichePriceCm2: number;
  /** Hryvnias per kWh. */
  electricityPriceKwh: number;
  /** Hryvnias per euro. */
  euroRate: number;
  /** Power of the running press without lamps, kW. */
  idlePowerKw?: number | null;
  /** Drying-lamp power of one printing unit in use, kW. */
  lampPowerKw?: number | null;
  /** Power of the slitter-rewinder, kW. */
  slitterPowerKw?: number | null;
  /** Power of the finishing unit, kW. */
  orthotecPowerKw?: number | null;
}

/** Resource `Clients`: a customer company. */
export interface Client {
  id: number;
  name: string;
  clientCode: number;
  contactPerson?: string | null;
  phone?: string | null;
  email?: string | null;
  address?: string | null;
  /** `id` of the responsible Employee, null when none. */
  managerId: number | null;
  /** Filled in by the back-end in lists; read only. */
  managerName?: string | null;
}

/** Resource `Employees`: a person of the plant. */
export interface Employee {
  id: number;
  name: string;
  position?: string | null;
  phone?: string | null;
  email?: string | null;
  /** Hryvnias per hour. */
  hourlyRate: number;
}

/** Resource `Raports` (read only): a print cylinder size the plant can print with. */
export interface Raport {
  id: number;
  /** Teeth. */
  z: number;
  /** Cylinder circumference, mm. */
  repeatLength: number;
}

/** Preset material categories, offered first and in this order. */
export const MATERIAL_CATEGORIES = ['Фарба', 'Самоклейка', 'Клей', 'BOPET', 'BOPP', 'Фольга для тиснення'] as const;

/** Preset subcategories of each preset category. "РЕ" and "РР" are Cyrillic. */
export const MATERIAL_SUBCATEGORIES: Readonly<Record<(typeof MATERIAL_CATEGORIES)[number], readonly string[]>> = {
  Самоклейка: [
    'Термо-папір',
    'Власного Виробництва Напівглянець - ВО',
    'Дизайнерський папір',
    'Напівглянець',
    'Плівка ПРОЗОРА на бум підкладці',
    'Clear on Clear Плівка ПРОЗОРА',
    'РЕ БІЛИЙ',
    'РЕ плівка ПРОЗОРА на бум підкладці',
    'РР Плівка МЕТАЛІЗОВАНА',
  ],
  Фарба: ['Фарба УФ', 'Фарба Водна', 'Лак УФ', 'Праймер'],
  Клей: ['Клей постійний', 'Клей знімний'],
  BOPET: ['Прозорий', 'Металізований'],
  BOPP: ['Прозорий', 'Білий', 'Металізований'],
  'Фольга для тиснення': ['Золото', 'Срібло', 'Голографія', 'Кольорова'],
};
