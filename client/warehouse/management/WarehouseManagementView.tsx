import { useCallback, useMemo, useState, type Dispatch, type ReactNode, type SetStateAction } from 'react';
import { MapPin, Plus, Printer, RefreshCw, ScanLine, Trash2 } from 'lucide-react';
import { changeReporter } from '../../frame/changes';
import type { Material } from '../../records/reference';
import { compactButton, primaryButton, secondaryButton } from '../../ui/controls';
import { useMessageBox } from '../../ui/MessageBox';
import { Panel } from '../../ui/Panel';
import type { PrintMode } from '../labels/LabelPrintDialog';
import { parseLocationName } from '../locationName';
import { ScanPanel } from '../placement/ScanPanel';
import type { Rack, Roll } from '../wmsRecords';
import { wmsRequests } from '../wmsRequests';
import { NewLocationDialog } from './NewLocationDialog';
import { RollMovesDialog } from './RollMovesDialog';
import { RollsTable } from './RollsTable';
import { ShelfMap } from './ShelfMap';
import { indexLocations, indexRolls, nameTaken, newLocationBarcode } from './shelfMap';

// The racks and rolls: rack tabs, the map of the selected rack, the rolls
// table, and the creation and removal of locations and rolls. The selections
// belong to the section, so they outlive a reload or a visit to another tab;
// what is shown for them is looked up in the current load by id.
// "Розміщення" puts the scan field above the map: a location a scan names
// becomes the selected one, so the map shows where the rolls went.

export interface WarehouseManagementViewProps {
  readonly racks: readonly Rack[];
  readonly rolls: readonly Roll[];
  readonly materials: readonly Material[];
  readonly loading: boolean;
  /** Why the locations, or the rolls, could not be read while no load has read them. */
  readonly racksFailure: string | null;
  readonly rollsFailure: string | null;
  readonly reload: () => void;
  /** Reads the locations and rolls again; resolves once they are read. */
  readonly reloadPlaces: () => Promise<void>;
  readonly showSuccess: (text: string) => void;
  readonly showError: (text: string) => void;
  readonly rackPrefix: string | null;
  readonly onRackPrefix: (prefix: string) => void;
  readonly location: Rack | null;
  readonly onLocation: Dispatch<SetStateAction<Rack | null>>;
  readonly roll: Roll | null;
  readonly onRoll: Dispatch<SetStateAction<Roll | null>>;
  readonly onPrint: (mode: PrintMode) => void;
}

export function WarehouseManagementView(props: WarehouseManagementViewProps) {
  const { racks, rolls, materials, reload, showSuccess, showError, rackPrefix, location, roll, onLocation, onRoll, onRackPrefix } = props;
  const { askYesNo } = useMessageBox();
  // Creating or removing counts as loading too: the refresh mark turns and no second change starts.
  const [sending, setSending] = useState(0);
  const busy = props.loading || sending > 0;
  const [creating, setCreating] = useState(false);
  const [scanning, setScanning] = useState(false);
  const [movesOf, setMovesOf] = useState<Roll | null>(null);

  const locations = useMemo(() => indexLocations(racks), [racks]);
  const rollIndex = useMemo(() => indexRolls(rolls, locations, materials), [rolls, locations, materials]);
  const locationId = location?.Id ?? null;
  const rollId = roll?.Id ?? null;

  const chooseRack = useCallback(
    (prefix: string) => {
      onRackPrefix(prefix);
      onLocation(null);
    },
    [onRackPrefix, onLocation],
  );
  // A second click on the chosen card or roll lets it go. Read from the state
  // itself, so the handlers stay the same and a click redraws only the cards it changed.
  const toggleLocation = useCallback((picked: Rack) => onLocation((chosen) => (chosen?.Id === picked.Id ? null : picked)), [onLocation]);
  const toggleRoll = useCallback((picked: Roll) => onRoll((chosen) => (chosen?.Id === picked.Id ? null : picked)), [onRoll]);
  const showLocation = useCallback(
    (shown: Rack) => {
      const { prefix } = parseLocationName(shown.Name);
      if (prefix !== null) onRackPrefix(prefix);
      onLocation(shown);
    },
    [onRackPrefix, onLocation],
  );
  // On a narrow screen the scan field comes first: the other tools wait for wider ones.
  const tool = scanning ? `${compactButton(secondaryButton)} max-sm:hidden` : compactButton(secondaryButton);

  const changes = changeReporter({ showSuccess, showError, reload, network: "Помилка зв'язку: " });
  const busyWhile = (on: boolean) => setSending((count) => count + (on ? 1 : -1));

  /** Resolves with what the dialog shows over the form, or null once the location exists. */
  const createLocation = async (name: string, description: string): Promise<string | null> => {
    if (name.trim() === '') return null;
    if (nameTaken(name, racks)) return 'Локація з такою назвою вже існує!';
    const rack = { Name: name, Barcode: newLocationBarcode(), Description: description };
    return changes.attempt(wmsRequests.createRack(rack), {
      refused: 'Помилка створення: ',
      done: 'Стелаж/локацію успішно створено!',
      then: () => setCreating(false),
      busy: busyWhile,
    });
  };

  const removeLocation = async () => {
    if (!location) return;
    if (!(await askYesNo(`Ви впевнені, що хочете видалити локацію ${location.Name}?`))) return;
    await changes.send(wmsRequests.removeRack(location.Id), {
      refused: 'Помилка видалення: ',
      done: 'Локацію успішно видалено!',
      then: () => onLocation(null),
      busy: busyWhile,
    });
  };

  const removeRoll = async () => {
    if (!roll) return;
    if (!(await askYesNo(`Ви впевнені, що хочете видалити рулон ${roll.Barcode}?`))) return;
    await changes.send(wmsRequests.removeRoll(roll.Barcode), {
      refused: 'Помилка видалення: ',
      done: 'Рулон успішно видалено!',
      then: () => onRoll(null),
      busy: busyWhile,
    });
  };

  return (
    <div className="flex min-h-0 flex-1 flex-col gap-4 overflow-y-auto pr-1">
      <Panel className="flex flex-wrap items-center gap-3 p-3 sm:gap-4 sm:p-4">
        <div className="mr-auto">
          <h2 className="text-xl font-bold text-slate-50">Управління складом WMS</h2>
          <p className="text-sm text-slate-400 max-sm:hidden">Керування структурою стелажів та розміщенням рулонів</p>
        </div>
        <div className="flex flex-wrap justify-end gap-2">
          <button
            type="button"
            aria-pressed={scanning}
            className={compactButton(scanning ? primaryButton : secondaryButton)}
            onClick={() => setScanning(!scanning)}
          >
            <ScanLine size={16} aria-hidden="true" />
            Розміщення
          </button>
          <button
            type="button"
            className={`${compactButton(primaryButton)} ${scanning ? 'max-sm:hidden' : ''}`}
            onClick={() => setCreating(true)}
          >
            <Plus size={16} aria-hidden="true" />
            Додати локацію
          </button>
          <Tool words="Друк QR локації" className={tool} disabled={!location} onClick={() => props.onPrint('location')}>
            <MapPin size={16} aria-hidden="true" />
          </Tool>
          <Tool words="Друк вмісту локації" className={tool} disabled={!location} onClick={() => props.onPrint('rack_content')}>
            <Printer size={16} aria-hidden="true" />
          </Tool>
          <Tool words="Друк QR рулону" className={tool} disabled={!roll} onClick={() => props.onPrint('roll')}>
            <Printer size={16} aria-hidden="true" />
          </Tool>
          <Tool words="Видалити рулон" className={tool} disabled={!roll} onClick={() => void removeRoll()}>
            <Trash2 size={16} className="text-rose-500" aria-hidden="true" />
          </Tool>
          <Tool words="Видалити локацію" className={tool} disabled={!location} onClick={() => void removeLocation()}>
            <Trash2 size={16} className="text-rose-500" aria-hidden="true" />
          </Tool>
          <Tool words="Оновити" className={tool} onClick={reload}>
            <RefreshCw size={16} className={busy ? 'animate-spin' : ''} aria-hidden="true" />
          </Tool>
        </div>
      </Panel>

      {scanning && <ScanPanel racks={racks} onLocation={showLocation} reload={props.reloadPlaces} />}

      <ShelfMap
        failure={props.racksFailure}
        onRetry={reload}
        prefix={rackPrefix}
        onPrefix={chooseRack}
        locations={locations}
        inStockByLocation={rollIndex.inStockByLocation}
        locationId={locationId}
        onLocation={toggleLocation}
        rollId={rollId}
        onRoll={toggleRoll}
      />

      <RollsTable
        failure={props.rollsFailure}
        onRetry={reload}
        index={rollIndex}
        location={location}
        prefix={rackPrefix}
        rollId={rollId}
        onRoll={toggleRoll}
        onMoves={setMovesOf}
      />

      {creating && <NewLocationDialog busy={busy} onSend={createLocation} onClose={() => setCreating(false)} />}
      {movesOf && <RollMovesDialog roll={movesOf} onClose={() => setMovesOf(null)} />}
    </div>
  );
}

/**
 * A tool with its symbol and its words: the words show where the eight
 * buttons fit one line; elsewhere only the symbol, with the words as its
 * tooltip and, for screen readers, still its name.
 */
function Tool(props: { words: string; className: string; disabled?: boolean; onClick: () => void; children: ReactNode }) {
  return (
    <button type="button" title={props.words} className={props.className} disabled={props.disabled} onClick={props.onClick}>
      {props.children}
      <span className="max-[1799px]:sr-only">{props.words}</span>
    </button>
  );
}
