import { memo, useEffect, useId, useMemo, useRef, useState, type ReactNode } from 'react';
import { formatFixed } from '../../ui/format';
import { ListFailure } from '../../ui/ListFailure';
import { Panel } from '../../ui/Panel';
import type { Rack, Roll } from '../wmsRecords';
import { chipTone, EXAMPLE_PREFIX, shelvesOf, type ChipTone, type LocationIndex, type RollLine } from './shelfMap';

// The rack tabs and the map of the selected rack: its shelves from the top
// down, each place a card with the rolls in stock there as chips, which
// scroll within the card.

export interface ShelfMapProps {
  /** Why the locations could not be read; stands in the map's place. */
  readonly failure: string | null;
  readonly onRetry: () => void;
  readonly prefix: string | null;
  readonly onPrefix: (prefix: string) => void;
  readonly locations: LocationIndex;
  readonly inStockByLocation: ReadonlyMap<number, readonly RollLine[]>;
  readonly locationId: number | null;
  readonly onLocation: (location: Rack) => void;
  readonly rollId: number | null;
  readonly onRoll: (roll: Roll) => void;
}

const NO_ROLLS: readonly RollLine[] = [];

/** Racks whose maps stay drawn, out of sight, once another rack's tab is chosen. */
const RACKS_KEPT = 4;

// Storekeepers go back and forth between a few racks. The maps of the racks
// seen last stay in the document, out of sight and out of reach, so going
// back to one shows it again instead of drawing its hundred cards anew. A new
// load of the locations or the rolls starts afresh: every card may have changed.
function useKeptRacks(prefix: string | null, locations: LocationIndex, rolls: ReadonlyMap<number, readonly RollLine[]>): readonly string[] {
  const [kept, setKept] = useState({ locations, rolls, racks: [] as readonly string[] });
  const sameLoad = kept.locations === locations && kept.rolls === rolls;
  if (prefix === null || (sameLoad && kept.racks[0] === prefix)) return kept.racks;
  const earlier = sameLoad ? kept.racks.filter((item) => item !== prefix) : [];
  const next = { locations, rolls, racks: [prefix, ...earlier].slice(0, RACKS_KEPT) };
  setKept(next);
  return next.racks;
}

export const ShelfMap = memo(function ShelfMap(props: ShelfMapProps) {
  const { prefix, locations, inStockByLocation } = props;
  const titleId = useId();
  const kept = useKeptRacks(prefix, locations, inStockByLocation);
  const hasLocations = prefix !== null && locations.byPrefix.has(prefix);
  return (
    <>
      <nav aria-label="Стелажі" className="flex flex-wrap gap-1 border-b border-slate-800">
        {locations.prefixes.map((item) => (
          <button
            key={item}
            type="button"
            aria-pressed={item === prefix}
            onClick={() => props.onPrefix(item)}
            className={`-mb-px border-b-2 px-4 py-2 text-sm font-semibold transition-colors ${
              item === prefix ? 'border-blue-500 text-blue-500' : 'border-transparent text-slate-400 hover:text-slate-100'
            }`}
          >
            Стелаж {item}
          </button>
        ))}
      </nav>

      <Panel className="p-4" aria-labelledby={titleId}>
        <h3 id={titleId} className="mb-4 text-lg font-bold text-slate-50">
          Візуальна карта полиць{prefix === null ? '' : ` (${prefix})`}
        </h3>
        {props.failure !== null ? (
          <ListFailure text={props.failure} onRetry={props.onRetry} />
        ) : (
          <>
            {!hasLocations && (
              <p className="py-8 text-center text-sm text-slate-400">
                Немає локацій для даного стелажа. Створіть нову локацію (напр. {prefix ?? EXAMPLE_PREFIX}-1-1)
              </p>
            )}
            {/* In a fixed order: a rack's map moved in the document would be styled and laid out anew. */}
            {[...kept].sort().map((item) => {
              const shown = item === prefix;
              return (
                <RackShelves
                  key={item}
                  prefix={item}
                  shown={shown}
                  locations={locations}
                  inStockByLocation={inStockByLocation}
                  // A rack out of sight keeps no selection: picking a card or a roll redraws the rack in view only.
                  locationId={shown ? props.locationId : null}
                  rollId={shown ? props.rollId : null}
                  onLocation={props.onLocation}
                  onRoll={props.onRoll}
                />
              );
            })}
          </>
        )}
      </Panel>
    </>
  );
});

interface RackShelvesProps {
  readonly prefix: string;
  readonly shown: boolean;
  readonly locations: LocationIndex;
  readonly inStockByLocation: ReadonlyMap<number, readonly RollLine[]>;
  readonly locationId: number | null;
  readonly rollId: number | null;
  readonly onLocation: (location: Rack) => void;
  readonly onRoll: (roll: Roll) => void;
}

// A rack out of sight is skipped by style, layout and paint, which keep what
// they worked out for it (content-visibility), and by the keyboard and find
// in page; aria-hidden takes it out of what assistive technology reads. Not
// inert: that would restyle each of its cards on every switch.
const RackShelves = memo(function RackShelves({
  prefix,
  shown,
  locations,
  inStockByLocation,
  locationId,
  rollId,
  onLocation,
  onRoll,
}: RackShelvesProps) {
  const shelves = useMemo(() => shelvesOf(prefix, locations), [prefix, locations]);
  if (shelves.length === 0) return null;
  return (
    <div className={shown ? 'space-y-5' : 'space-y-5 [content-visibility:hidden]'} aria-hidden={!shown || undefined}>
      {shelves.map(({ shelf, places }, index) => (
        <ShelfRow key={shelf} shelf={shelf} drawnAtOnce={index < SHELVES_AT_ONCE} places={places.length}>
          {places.map(({ location, place }) => (
            <LocationCard
              key={location.Id}
              location={location}
              place={place}
              rolls={inStockByLocation.get(location.Id) ?? NO_ROLLS}
              selected={location.Id === locationId}
              rollId={rollId}
              onLocation={onLocation}
              onRoll={onRoll}
            />
          ))}
        </ShelfRow>
      ))}
    </div>
  );
});

/** Shelves whose cards are drawn with the map itself; the rest follow as they come near the view. */
const SHELVES_AT_ONCE = 2;
/** Height of a row of cards that stands in for a shelf not drawn yet. */
const CARD_ROW_PX = 300;
const CARDS_A_ROW = 4;
/** A shelf's heading with its space. */
const SHELF_HEADING_PX = 56;

// A rack can hold ten shelves of ten places, a thousand chips and more: a new
// rack draws its top shelves at once and each further shelf once it comes
// within a screen of the view, so a tab switch costs the same for any rack.
function ShelfRow({ shelf, drawnAtOnce, places, children }: { shelf: number; drawnAtOnce: boolean; places: number; children: ReactNode }) {
  const [drawn, setDrawn] = useState(drawnAtOnce || typeof IntersectionObserver === 'undefined');
  const ref = useRef<HTMLElement>(null);
  const height = Math.ceil(places / CARDS_A_ROW) * CARD_ROW_PX;
  useEffect(() => {
    const element = ref.current;
    if (drawn || !element) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) setDrawn(true);
      },
      { rootMargin: '100% 0px' },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, [drawn]);
  return (
    // Out of view, a drawn shelf is neither laid out nor painted; it keeps the height it last had.
    <section
      ref={ref}
      aria-label={`Полиця ${shelf}`}
      className="rounded-xl border border-slate-800 bg-slate-950/40 p-3 [content-visibility:auto]"
      style={{ containIntrinsicHeight: `auto ${height + SHELF_HEADING_PX}px` }}
    >
      <h4 className="mb-3 text-xs font-bold tracking-wider text-slate-400 uppercase">Полиця {shelf}</h4>
      {drawn ? (
        <div className="grid grid-cols-[repeat(auto-fill,minmax(15rem,1fr))] gap-3">{children}</div>
      ) : (
        <div style={{ height }} aria-hidden="true" />
      )}
    </section>
  );
}

interface LocationCardProps {
  readonly location: Rack;
  readonly place: number;
  readonly rolls: readonly RollLine[];
  readonly selected: boolean;
  readonly rollId: number | null;
  readonly onLocation: (location: Rack) => void;
  readonly onRoll: (roll: Roll) => void;
}

const LocationCard = memo(function LocationCard({ location, place, rolls, selected, rollId, onLocation, onRoll }: LocationCardProps) {
  const count = rolls.length;
  // The whole card selects its location; the heading is the button that keyboards and readers use.
  return (
    <article
      onClick={() => onLocation(location)}
      className={`theme-fade flex cursor-pointer flex-col gap-2 rounded-xl border bg-slate-900 p-3 transition-colors ${
        selected ? 'border-blue-500 ring-2 ring-blue-500/40' : 'border-slate-700 hover:border-slate-500'
      }`}
    >
      <div className="flex items-start justify-between gap-2">
        <button type="button" aria-pressed={selected} className="min-w-0 text-left">
          <span className="block font-bold text-slate-50">Місце {place}</span>
          <span className="block truncate font-mono text-xs text-slate-400">({location.Name})</span>
        </button>
        <span className="inline-flex shrink-0 items-center gap-1.5 rounded-full border border-slate-700 px-2 py-0.5 text-xs font-semibold text-slate-300">
          <span className={`h-2 w-2 rounded-full ${count > 0 ? 'bg-emerald-500' : 'bg-slate-500'}`} aria-hidden="true" />
          Рулонів: {count}
        </span>
      </div>
      {count === 0 ? (
        <p className="py-2 text-center text-xs text-slate-500">Полиця порожня</p>
      ) : (
        <Chips rolls={rolls} rollId={rollId} onRoll={onRoll} />
      )}
    </article>
  );
});

/** Height of one chip with the space below it. */
const CHIP_PX = 66;
/** The chips scroll within this height. */
const CHIPS_VIEW_PX = 220;
/** Chips drawn at a time: those the view can show, partly cut ones included. */
const CHIPS_DRAWN = Math.ceil(CHIPS_VIEW_PX / CHIP_PX) + 1;

const TONE_CLASSES: Readonly<Record<ChipTone, string>> = {
  selected: 'bg-blue-600 text-white ring-2 ring-blue-300',
  amber: 'bg-amber-300 text-amber-950',
  blue: 'bg-sky-300 text-sky-950',
  silver: 'bg-zinc-300 text-zinc-900',
  purple: 'bg-violet-300 text-violet-950',
  dark: 'bg-zinc-700 text-zinc-50',
};

// A rack's map holds a hundred cards or more, so each card draws only the
// chips in its view. Chips and view have fixed heights: which chips are in
// view follows from the scroll position alone, with nothing to measure first.
function Chips({ rolls, rollId, onRoll }: { rolls: readonly RollLine[]; rollId: number | null; onRoll: (roll: Roll) => void }) {
  const [scrollTop, setScrollTop] = useState(0);
  const first = Math.max(0, Math.min(Math.floor(scrollTop / CHIP_PX), rolls.length - CHIPS_DRAWN));
  const last = Math.min(rolls.length, first + CHIPS_DRAWN);
  const spaceBefore = first * CHIP_PX;
  const spaceAfter = (rolls.length - last) * CHIP_PX;
  return (
    <div
      onScroll={(event) => setScrollTop(event.currentTarget.scrollTop)}
      style={{ maxHeight: CHIPS_VIEW_PX }}
      className="overflow-y-auto pr-1"
    >
      {spaceBefore > 0 && <div style={{ height: spaceBefore }} aria-hidden="true" />}
      {rolls.slice(first, last).map(({ roll, figures }) => {
        const selected = roll.Id === rollId;
        return (
          <div key={roll.Id} style={{ height: CHIP_PX }} className="pb-1.5">
            <button
              type="button"
              aria-pressed={selected}
              onClick={(event) => {
                // A chip picks its roll only; the card's location stays as it is.
                event.stopPropagation();
                onRoll(roll);
              }}
              className={`flex h-full w-full flex-col justify-center rounded-lg px-2.5 text-left text-xs leading-4 ${TONE_CLASSES[chipTone(roll.MaterialName, selected)]}`}
            >
              <span className="truncate font-semibold" title={roll.MaterialName}>
                {roll.MaterialName}
              </span>
              <span className="truncate font-mono opacity-80">{roll.Barcode}</span>
              <span className="flex justify-between gap-2 whitespace-nowrap opacity-90">
                <span>Вага: {formatFixed(figures.current.kilograms, 1)} кг</span>
                <span>Довжина: {formatFixed(figures.current.linearMetres, 0)} м.п.</span>
              </span>
            </button>
          </div>
        );
      })}
      {spaceAfter > 0 && <div style={{ height: spaceAfter }} aria-hidden="true" />}
    </div>
  );
}
