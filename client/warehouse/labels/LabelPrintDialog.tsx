import type { Material } from '../../records/reference';
import { secondaryButton } from '../../ui/controls';
import { Dialog, DialogFooter, DialogHeader } from '../../ui/Dialog';
import type { Rack, Roll } from '../wmsRecords';

// Placeholder of the label dialog with its final props: it names what would
// be printed until the labels and their printing are in place.

export type PrintMode = 'location' | 'roll' | 'rack_content' | 'bulk_rolls';

export interface LabelPrintDialogProps {
  readonly mode: PrintMode;
  readonly location: Rack | null;
  readonly roll: Roll | null;
  readonly batch: readonly Roll[];
  readonly rolls: readonly Roll[];
  readonly materials: readonly Material[];
  readonly onClose: () => void;
}

const TITLES: Readonly<Record<PrintMode, string>> = {
  location: 'Друк етикетки локації',
  roll: 'Друк етикетки рулону',
  rack_content: 'Вміст локації',
  bulk_rolls: 'Друк етикеток рулонів',
};

export function LabelPrintDialog({ mode, location, roll, batch, onClose }: LabelPrintDialogProps) {
  const subject = mode === 'roll' ? roll?.Barcode : mode === 'bulk_rolls' ? batch.map((item) => item.Barcode).join(', ') : location?.Name;
  return (
    <Dialog onClose={onClose} width="md">
      <DialogHeader title={TITLES[mode]} onClose={onClose} />
      <p className="px-6 py-5 font-mono text-sm text-slate-300">{subject}</p>
      <DialogFooter>
        <button type="button" className={secondaryButton} onClick={onClose}>
          Закрити
        </button>
      </DialogFooter>
    </Dialog>
  );
}
