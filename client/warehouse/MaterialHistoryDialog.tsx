import { useEffect, useRef, useState } from 'react';
import type { Material } from '../records/reference';
import { DataTable } from '../ui/DataTable';
import { Dialog, DialogHeader } from '../ui/Dialog';
import { Spinner } from '../ui/Spinner';
import { HISTORY_COLUMNS } from './historyColumns';
import { stockRequests } from './stockRequests';
import type { StockHistoryEntry } from './stockRecords';

// The booked operations of one material, read when the dialog opens.

type HistoryState =
  { readonly kind: 'loading' } | { readonly kind: 'shown'; readonly entries: StockHistoryEntry[] } | { readonly kind: 'failed' };

export const HISTORY_REFUSED = 'Не вдалося завантажити історію матеріалу';

export function MaterialHistoryDialog({
  material,
  onError,
  onClose,
}: {
  material: Material;
  onError: (text: string) => void;
  onClose: () => void;
}) {
  const [state, setState] = useState<HistoryState>({ kind: 'loading' });
  const materialId = material.id;
  // A failure is reported through the section's current banner; a new callback does not reload.
  const report = useRef(onError);
  useEffect(() => {
    report.current = onError;
  });

  useEffect(() => {
    let current = true;
    void stockRequests.historyOf(materialId).then((outcome) => {
      if (!current) return;
      if (outcome.kind === 'ok') {
        setState({ kind: 'shown', entries: outcome.data });
      } else {
        setState({ kind: 'failed' });
        report.current(outcome.kind === 'refused' ? HISTORY_REFUSED : 'Помилка мережі: ' + outcome.message);
      }
    });
    return () => {
      current = false;
    };
  }, [materialId]);

  return (
    <Dialog onClose={onClose} width="7xl">
      <DialogHeader title="Історія операцій по матеріалу" subtitle={material.name} onClose={onClose} />
      <div className="flex h-[60vh] flex-col px-2 pb-2">
        {state.kind === 'loading' ? (
          <div className="flex flex-1 items-center justify-center gap-3 text-slate-400" role="status">
            <Spinner className="text-blue-500" />
            Завантаження історії...
          </div>
        ) : state.kind === 'failed' ? (
          <p className="flex flex-1 items-center justify-center text-slate-400">{HISTORY_REFUSED}</p>
        ) : state.entries.length === 0 ? (
          <p className="flex flex-1 items-center justify-center text-slate-400">Історія операцій відсутня</p>
        ) : (
          <DataTable columns={HISTORY_COLUMNS} rows={state.entries} rowActions={[]} />
        )}
      </div>
    </Dialog>
  );
}
