import { useRef, useState } from 'react';
import type { Material } from '../../records/reference';
import { primaryButton, secondaryButton } from '../../ui/controls';
import { Dialog, DialogFooter, DialogHeader } from '../../ui/Dialog';
import type { Rack, Roll } from '../wmsRecords';
import { labelDate, printedFigures } from './labelFigures';
import { LocationContentSheet } from './LocationContentSheet';
import { LocationLabel } from './LocationLabel';
import type { PrintMode } from './printMode';
import { printLabels } from './printLabels';
import { RollLabel } from './RollLabel';

export type { PrintMode } from './printMode';

// Previews the labels or the content sheet of the selection and prints
// exactly that preview. It renders from the props each time, so a reload
// while it is open shows the fresh figures.

const TITLES: Record<PrintMode, string> = {
  location: 'Друк етикетки локації',
  roll: 'Друк етикетки рулону',
  rack_content: 'Вміст локації',
  bulk_rolls: 'Друк етикеток рулонів',
};

export interface LabelPrintDialogProps {
  readonly mode: PrintMode;
  readonly location: Rack | null;
  readonly roll: Roll | null;
  /** The rolls a receipt has just created. */
  readonly batch: readonly Roll[];
  /** Every roll of the warehouse; the content sheet picks its location's. */
  readonly rolls: readonly Roll[];
  readonly materials: readonly Material[];
  readonly onClose: () => void;
}

function Preview({ mode, location, roll, batch, rolls, materials }: Omit<LabelPrintDialogProps, 'onClose'>) {
  // Read once per opening: the batch labels and the sheet name the day they were printed.
  const [now] = useState(() => new Date());
  switch (mode) {
    case 'location':
      return location && <LocationLabel location={location} />;
    case 'roll':
      return roll && <RollLabel roll={roll} figures={printedFigures(roll, materials)} date={labelDate(roll, null)} />;
    case 'rack_content':
      return location && <LocationContentSheet location={location} rolls={rolls} materials={materials} now={now} />;
    case 'bulk_rolls':
      return (
        <div className="flex max-h-[50vh] flex-col items-center gap-6 overflow-y-auto rounded-xl border border-gray-800 bg-gray-950 p-6">
          {batch.map((item) => (
            <div key={item.Id} className="shrink-0 shadow-lg">
              <RollLabel roll={item} figures={printedFigures(item, materials)} date={labelDate(item, now)} />
            </div>
          ))}
        </div>
      );
  }
}

export function LabelPrintDialog({ onClose, ...content }: LabelPrintDialogProps) {
  const previewRef = useRef<HTMLDivElement>(null);
  return (
    <Dialog onClose={onClose} width={content.mode === 'rack_content' ? '4xl' : 'xl'}>
      <DialogHeader title={TITLES[content.mode]} onClose={onClose} />
      <div className="max-h-[60vh] overflow-auto p-6">
        <div ref={previewRef} data-testid="label-preview" className="flex justify-center">
          <Preview {...content} />
        </div>
      </div>
      <DialogFooter>
        <button type="button" className={secondaryButton} onClick={onClose}>
          Закрити
        </button>
        <button type="button" className={primaryButton} onClick={() => printLabels(content.mode, previewRef.current)}>
          Друк
        </button>
      </DialogFooter>
    </Dialog>
  );
}
