import { useCallback } from 'react';
import { failureText } from '../frame/request';
import { useResourceList } from '../frame/useResourceList';
import type { Material } from '../records/reference';
import { DataTable } from '../ui/DataTable';
import { Dialog, DialogHeader } from '../ui/Dialog';
import { ListStates } from '../ui/ListStates';
import { HISTORY_COLUMNS } from './historyColumns';
import { stockRequests } from './stockRequests';

// The booked operations of one material, read when the dialog opens. A
// failed read says why in the dialog, where the user is looking.

export const HISTORY_REFUSED = 'Не вдалося завантажити історію матеріалу';

export function MaterialHistoryDialog({ material, onClose }: { material: Material; onClose: () => void }) {
  const materialId = material.id;
  const readHistory = useCallback(() => stockRequests.historyOf(materialId), [materialId]);
  const { records: entries, loading, failure } = useResourceList(readHistory);

  return (
    <Dialog onClose={onClose} width="7xl">
      <DialogHeader title="Історія операцій по матеріалу" subtitle={material.name} onClose={onClose} />
      <div className="flex h-[60vh] flex-col px-2 pb-2">
        <ListStates
          loading={loading ? 'Завантаження історії...' : null}
          // Unlike the rest of the warehouse, the history words a lost request "Помилка мережі: " (the default).
          failure={failure && failureText({ fixed: HISTORY_REFUSED }, failure)}
          empty={entries.length === 0 ? { text: 'Історія операцій відсутня' } : null}
        >
          <DataTable columns={HISTORY_COLUMNS} rows={entries} label="Історія операцій по матеріалу" />
        </ListStates>
      </div>
    </Dialog>
  );
}
