import type { Material } from '../../records/reference';
import { searchKey } from '../../ui/search';
import { parseLocationName, type LocationPlace } from '../locationName';
import { convertRollQuantity, type RollQuantities } from '../rollQuantity';
import { IN_STOCK, type Rack, type Roll } from '../wmsRecords';

// What the management view draws, worked out once per load: the locations by
// rack prefix with their shelf and place, and the rolls with their figures,
// grouped by location and by rack prefix. A tab switch, a click or a
// keystroke then only picks from these maps, whatever the number of rolls.

/** A roll with what the screens show of it, computed once per load. */
export interface RollLine {
  readonly roll: Roll;
  readonly figures: RollQuantities;
  /** Lower-case material name and barcode, for the rolls table's search. */
  readonly searchKey: string;
}

export interface LocationIndex {
  /** Distinct non-empty prefixes, sorted by character code. */
  readonly prefixes: readonly string[];
  readonly placeOf: ReadonlyMap<number, LocationPlace>;
  /** The locations of each prefix, in the order served. */
  readonly byPrefix: ReadonlyMap<string, readonly Rack[]>;
}

export interface RollIndex {
  readonly lines: readonly RollLine[];
  /** Every roll of a location, whatever its status, in the order served. */
  readonly byLocation: ReadonlyMap<number, readonly RollLine[]>;
  /** The rolls of a location that are in stock: what its card shows and counts. */
  readonly inStockByLocation: ReadonlyMap<number, readonly RollLine[]>;
  /** The rolls whose location has the prefix; rolls without a location are in none. */
  readonly byPrefix: ReadonlyMap<string, readonly RollLine[]>;
}

const NONE: readonly never[] = [];

function push<K, V>(map: Map<K, V[]>, key: K, value: V) {
  const list = map.get(key);
  if (list) list.push(value);
  else map.set(key, [value]);
}

/** Sorted by UTF-16 code units, the order of the character codes. */
const byCode = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

export function indexLocations(racks: readonly Rack[]): LocationIndex {
  const placeOf = new Map<number, LocationPlace>();
  const byPrefix = new Map<string, Rack[]>();
  for (const rack of racks) {
    const place = parseLocationName(rack.Name);
    placeOf.set(rack.Id, place);
    if (place.prefix !== null) push(byPrefix, place.prefix, rack);
  }
  return { prefixes: [...byPrefix.keys()].sort(byCode), placeOf, byPrefix };
}

/** The prefix a fresh load selects when none is selected yet. */
export const firstRackPrefix = (racks: readonly Rack[]): string | null => indexLocations(racks).prefixes[0] ?? null;

export function indexRolls(rolls: readonly Roll[], locations: LocationIndex, materials: readonly Material[]): RollIndex {
  const lines: RollLine[] = [];
  const byLocation = new Map<number, RollLine[]>();
  const inStockByLocation = new Map<number, RollLine[]>();
  const byPrefix = new Map<string, RollLine[]>();
  for (const roll of rolls) {
    const line: RollLine = {
      roll,
      figures: convertRollQuantity(roll, materials),
      searchKey: searchKey(roll, ['MaterialName', 'Barcode']),
    };
    lines.push(line);
    if (roll.RackId === null) continue;
    push(byLocation, roll.RackId, line);
    if (roll.Status === IN_STOCK) push(inStockByLocation, roll.RackId, line);
    const prefix = locations.placeOf.get(roll.RackId)?.prefix;
    if (prefix != null) push(byPrefix, prefix, line);
  }
  return { lines, byLocation, inStockByLocation, byPrefix };
}

export interface MapPlace {
  readonly location: Rack;
  readonly place: number;
}

export interface MapShelf {
  readonly shelf: number;
  /** By place number, lowest first; equal numbers keep the order served. */
  readonly places: readonly MapPlace[];
}

/** The shelves of a rack, top (highest number) first. */
export function shelvesOf(prefix: string | null, locations: LocationIndex): MapShelf[] {
  const racks = prefix === null ? NONE : (locations.byPrefix.get(prefix) ?? NONE);
  const shelves = new Map<number, MapPlace[]>();
  for (const location of racks) {
    const { shelf, place } = locations.placeOf.get(location.Id)!;
    push(shelves, shelf, { location, place });
  }
  return [...shelves.entries()]
    .sort(([a], [b]) => b - a)
    .map(([shelf, places]) => ({ shelf, places: places.sort((a, b) => a.place - b.place) }));
}

/**
 * The rolls table: the selected location's rolls whatever their status, else
 * the rolls on the selected rack, else all. A search that is not blank keeps
 * the rolls whose material name or barcode holds it as typed, in lower case.
 */
export function tableRolls(index: RollIndex, locationId: number | null, prefix: string | null, searchText: string): readonly RollLine[] {
  const rows =
    locationId !== null ? (index.byLocation.get(locationId) ?? NONE) : prefix !== null ? (index.byPrefix.get(prefix) ?? NONE) : index.lines;
  if (searchText.trim() === '') return rows;
  const needle = searchText.toLowerCase();
  return rows.filter((line) => line.searchKey.includes(needle));
}

export const rollsTableTitle = (location: Rack | null, prefix: string | null): string =>
  location ? `Вміст локації ${location.Name}` : `Рулони на складі (${prefix ?? 'Всі'})`;

/** What the rolls table shows for a roll that has no location. */
export const NO_LOCATION = 'Без локації';

/** Prefix shown in the empty map's example name when no rack is selected (Cyrillic А). */
export const EXAMPLE_PREFIX = 'А';

export type ChipTone = 'selected' | 'amber' | 'blue' | 'silver' | 'purple' | 'dark';

// Material families the storekeepers tell apart by colour; the first match wins.
const TONES: readonly (readonly [ChipTone, readonly string[]])[] = [
  ['amber', ['напівглянець', 'самоклеіка', 'herma']],
  ['blue', ['плівка', 'pp', 'bopp']],
  ['silver', ['фольга']],
  ['purple', ['фарба', 'color']],
];

export function chipTone(materialName: string, selected: boolean): ChipTone {
  if (selected) return 'selected';
  const name = materialName.toLowerCase();
  return TONES.find(([, words]) => words.some((word) => name.includes(word)))?.[0] ?? 'dark';
}

/** "RACK-" and eight upper-case hexadecimal digits from the platform's random source. */
export function newLocationBarcode(random: (bytes: Uint8Array) => Uint8Array = (bytes) => crypto.getRandomValues(bytes)): string {
  const bytes = random(new Uint8Array(4));
  return (
    'RACK-' +
    [...bytes]
      .map((byte) => byte.toString(16).padStart(2, '0'))
      .join('')
      .toUpperCase()
  );
}

/** A new location's name clashes when, trimmed and in any letter case, it names a loaded one. */
export function nameTaken(name: string, racks: readonly Rack[]): boolean {
  const wanted = name.trim().toLowerCase();
  return racks.some((rack) => rack.Name.trim().toLowerCase() === wanted);
}
