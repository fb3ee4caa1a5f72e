import type { Material } from '../../records/reference';
import { formatClock } from '../../ui/format';
import { IN_STOCK, type Rack, type Roll } from '../wmsRecords';
import { printedFigures } from './labelFigures';

// An A4 list of what lies on one storage place: the rolls in stock there, in
// the order the back-end lists them. The class names starting with
// "wms-sheet" are what the printed page styles.

/** The uk-UA date and time, "DD.MM.YYYY, HH:MM:SS". */
const stampOf = (now: Date): string => formatClock(now).replace(' ', ', ');

export function LocationContentSheet({
  location,
  rolls,
  materials,
  now,
}: {
  location: Rack;
  rolls: readonly Roll[];
  materials: readonly Material[];
  now: Date;
}) {
  const stored = rolls.filter((roll) => roll.RackId === location.Id && roll.Status === IN_STOCK);
  return (
    <div data-sheet className="wms-sheet w-full max-w-[672px] bg-white p-8 text-black">
      <div className="wms-sheet-heading mb-4 flex items-end justify-between gap-4 border-b-2 border-black pb-2">
        <h3 className="wms-sheet-title text-xl font-bold">Вміст локації {location.Name}</h3>
        <span className="wms-sheet-date text-xs whitespace-nowrap text-gray-500">{stampOf(now)}</span>
      </div>
      {stored.length === 0 ? (
        <p className="wms-sheet-empty py-6 text-center text-gray-500 italic">Локація порожня</p>
      ) : (
        <ol>
          {stored.map((roll, index) => {
            const figures = printedFigures(roll, materials);
            return (
              <li key={roll.Id} className="wms-sheet-entry border-b border-gray-200 py-2 last:border-b-0">
                <div className="wms-sheet-name font-bold">
                  {index + 1}. {roll.MaterialName}
                </div>
                <div className="wms-sheet-line mt-1 flex justify-between gap-4 font-mono text-xs">
                  <span>{roll.Barcode}</span>
                  <span>
                    {figures.kilograms} кг / {figures.linearMetres} м.п.
                  </span>
                </div>
              </li>
            );
          })}
        </ol>
      )}
    </div>
  );
}
