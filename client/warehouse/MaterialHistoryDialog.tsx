import { useEffect, useState } from 'react';
import { failureText } from '../frame/request';
import type { Material } from '../records/reference';
import { DataTable } from '../ui/DataTable';
import { Dialog, DialogHeader } from '../ui/Dialog';
import { ListStates } from '../ui/ListStates';
import { HISTORY_COLUMNS } from './historyColumns';
import { stockRequests } from './stockRequests';
import type { StockHistoryEntry } from './stockRecords';

// The booked operations of one material, read when the dialog opens. A
// failed read says why in the dialog, where the user is looking.

type HistoryState =
  | { readonly kind: 'loading' }
  | { readonly kind: 'shown'; readonly entries: StockHistoryEntry[] }
  | { readonly kind: 'failed'; readonly text: string };

export const HISTORY_REFUSED = 'Не вдалося завантажити історію матеріалу';

export function MaterialHistoryDialog({ material, onClose }: { material: Material; onClose: () => void }) {
  const [state, setState] = useState<HistoryState>({ kind: 'loading' });
  const materialId = material.id;

  useEffect(() => {
    let current = true;
    void stockRequests.historyOf(materialId).then((outcome) => {
      if (!current) return;
      if (outcome.kind === 'ok') setState({ kind: 'shown', entries: outcome.data });
      // Unlike the rest of the warehouse, the history words a lost request "Помилка мережі: " (the default).
      else setState({ kind: 'failed', text: failureText({ fixed: HISTORY_REFUSED }, outcome) });
    });
    return () => {
      current = false;
    };
  }, [materialId]);

  return (
    <Dialog onClose={onClose} width="7xl">
      <DialogHeader title="Історія операцій по матеріалу" subtitle={material.name} onClose={onClose} />
      <div className="flex h-[60vh] flex-col px-2 pb-2">
        <ListStates
          loading={state.kind === 'loading' ? 'Завантаження історії...' : null}
          failure={state.kind === 'failed' ? state.text : null}
          empty={state.kind === 'shown' && state.entries.length === 0 ? { text: 'Історія операцій відсутня' } : null}
        >
          <DataTable columns={HISTORY_COLUMNS} rows={state.kind === 'shown' ? state.entries : []} />
        </ListStates>
      </div>
    </Dialog>
  );
}
