import { useCallback } from 'react';
import { useResourceList } from '../../frame/useResourceList';
import type { Column } from '../../ui/DataTable';
import { DataTable } from '../../ui/DataTable';
import { Dialog, DialogHeader } from '../../ui/Dialog';
import { formatDate, formatTime } from '../../ui/format';
import { ListStates } from '../../ui/ListStates';
import { placementFailureText } from '../placement/scanRules';
import type { Roll, RollMove } from '../wmsRecords';
import { wmsRequests } from '../wmsRequests';
import { NO_LOCATION } from './shelfMap';

// Where a roll has been: its placements and moves, newest first, read when
// the dialog opens. A back-end that does not place rolls says so here.

const MOVE_COLUMNS: readonly Column<RollMove>[] = [
  {
    header: 'Дата',
    cell: (move) => `${formatDate(move.MovedAt)} ${formatTime(move.MovedAt)}`,
    className: 'whitespace-nowrap tabular-nums',
  },
  { header: 'Звідки', cell: (move) => move.FromRackName ?? NO_LOCATION, className: 'whitespace-nowrap font-mono' },
  { header: 'Куди', cell: (move) => move.ToRackName ?? NO_LOCATION, className: 'whitespace-nowrap font-mono' },
  { header: 'Хто', cell: (move) => move.Username },
];

export function RollMovesDialog({ roll, onClose }: { roll: Roll; onClose: () => void }) {
  const barcode = roll.Barcode;
  const readMoves = useCallback(() => wmsRequests.rollMoves(barcode), [barcode]);
  const { records: moves, loading, failure } = useResourceList(readMoves);

  return (
    <Dialog onClose={onClose} width="2xl">
      <DialogHeader title={`Переміщення рулону ${barcode}`} subtitle={roll.MaterialName} onClose={onClose} />
      <div className="flex h-[50vh] min-h-48 flex-col px-2 pb-2">
        <ListStates
          loading={loading ? 'Завантаження переміщень...' : null}
          failure={failure && placementFailureText(failure)}
          empty={moves.length === 0 ? { text: 'Рулон ще не переміщували' } : null}
        >
          <DataTable columns={MOVE_COLUMNS} rows={moves} label={`Переміщення рулону ${barcode}`} />
        </ListStates>
      </div>
    </Dialog>
  );
}
