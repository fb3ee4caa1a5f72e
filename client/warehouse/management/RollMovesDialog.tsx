import { useEffect, useState } from 'react';
import type { Column } from '../../ui/DataTable';
import { DataTable } from '../../ui/DataTable';
import { Dialog, DialogHeader } from '../../ui/Dialog';
import { formatDate, formatTime } from '../../ui/format';
import { Spinner } from '../../ui/Spinner';
import { placementFailureText } from '../placement/scanRules';
import type { Roll, RollMove } from '../wmsRecords';
import { wmsRequests } from '../wmsRequests';
import { NO_LOCATION } from './shelfMap';

// Where a roll has been: its placements and moves, newest first, read when
// the dialog opens. A back-end that does not place rolls says so here.

type MovesState =
  | { readonly kind: 'loading' }
  | { readonly kind: 'shown'; readonly moves: RollMove[] }
  | { readonly kind: 'failed'; readonly text: string };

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
  const [state, setState] = useState<MovesState>({ kind: 'loading' });
  const barcode = roll.Barcode;

  useEffect(() => {
    let current = true;
    void wmsRequests.rollMoves(barcode).then((outcome) => {
      if (!current) return;
      setState(outcome.kind === 'ok' ? { kind: 'shown', moves: outcome.data } : { kind: 'failed', text: placementFailureText(outcome) });
    });
    return () => {
      current = false;
    };
  }, [barcode]);

  return (
    <Dialog onClose={onClose} width="2xl">
      <DialogHeader title={`Переміщення рулону ${barcode}`} subtitle={roll.MaterialName} onClose={onClose} />
      <div className="flex h-[50vh] min-h-48 flex-col px-2 pb-2">
        {state.kind === 'loading' ? (
          <div className="flex flex-1 items-center justify-center gap-3 text-slate-400" role="status">
            <Spinner className="text-blue-500" />
            Завантаження переміщень...
          </div>
        ) : state.kind === 'failed' ? (
          <p role="alert" className="flex flex-1 items-center justify-center px-4 text-center text-rose-700 dark:text-rose-400">
            {state.text}
          </p>
        ) : state.moves.length === 0 ? (
          <p className="flex flex-1 items-center justify-center text-slate-400">Рулон ще не переміщували</p>
        ) : (
          <DataTable columns={MOVE_COLUMNS} rows={state.moves} rowActions={[]} />
        )}
      </div>
    </Dialog>
  );
}
