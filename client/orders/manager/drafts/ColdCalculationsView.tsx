import { useId, useMemo, useState } from 'react';
import { Trash2 } from 'lucide-react';
import { changeReporter } from '../../../frame/changes';
import { DataTable, type Column } from '../../../ui/DataTable';
import { formatDate, formatMoney, formatUkrainian } from '../../../ui/format';
import { IconButton } from '../../../ui/IconButton';
import { rowButton } from '../../../ui/controls';
import { useMessageBox } from '../../../ui/MessageBox';
import { buildSearchIndex, filterRecords } from '../../../ui/search';
import type { CalculatorForm } from '../calculatorForm';
import type { ManagerReferences } from '../managerReferences';
import { rowTextButton, SavedListFrame, useSavedList } from '../savedList';
import { deleteColdCalculation, listColdCalculations, type ColdCalculation } from './coldCalculations';
import { loadDraft, type LoadedForm } from './snapshot';

export interface LoadIntoCalculatorProps {
  /** The calculator's form as it stands; a load fills it. */
  form: CalculatorForm;
  refs: ManagerReferences;
  /** Takes the filled form: the section applies the colour count rule and shows the calculator's overview. */
  onLoaded: (loaded: LoadedForm) => void;
}

const SEARCH_FIELDS = ['clientName', 'orderName', 'formatName'] as const;

export function ColdCalculationsView({ form, onLoaded }: LoadIntoCalculatorProps) {
  const titleId = useId();
  const { showMessage, askYesNo } = useMessageBox();
  const list = useSavedList(listColdCalculations, 'Не вдалося завантажити чернетки: ');
  const { records, reload } = list;
  const [search, setSearch] = useState('');
  const index = useMemo(() => buildSearchIndex(records, SEARCH_FIELDS), [records]);
  const shown = useMemo(() => filterRecords(records, index, search), [records, index, search]);

  const load = (draft: ColdCalculation) => {
    const next = loadDraft(form, draft.jsonData);
    if (next) onLoaded(next);
    else void showMessage('Не вдалося завантажити чернетку');
  };

  const remove = async (draft: ColdCalculation) => {
    if (!(await askYesNo('Видалити цю чернетку?'))) return;
    await changeReporter({ showError: showMessage, reload }).send(deleteColdCalculation(draft.id), {
      refused: 'Помилка видалення: ',
      network: '',
    });
  };

  const columns: Column<ColdCalculation>[] = [
    { header: 'Дата', cell: (d) => formatDate(d.creationDate) || d.creationDate, className: 'whitespace-nowrap' },
    { header: 'Клієнт', cell: (d) => d.clientName },
    { header: 'Назва замовлення', cell: (d) => d.orderName, className: 'font-semibold' },
    { header: 'Формат', cell: (d) => d.formatName, className: 'whitespace-nowrap' },
    { header: 'Тираж', cell: (d) => `${formatUkrainian(d.quantity)} шт.`, className: 'whitespace-nowrap' },
    {
      header: 'Ціна',
      cell: (d) => <span className="font-semibold text-emerald-500">{`${formatMoney(d.finalPrice)} грн`}</span>,
      className: 'whitespace-nowrap',
    },
    {
      header: 'Дії',
      pinEnd: true,
      cell: (d) => (
        <div className="flex items-center gap-1">
          <button type="button" className={rowTextButton} onClick={() => load(d)}>
            Завантажити
          </button>
          <IconButton label="Видалити" className={rowButton('text-rose-500')} onClick={() => void remove(d)}>
            <Trash2 size={16} aria-hidden="true" />
          </IconButton>
        </div>
      ),
    },
  ];

  return (
    <SavedListFrame
      title="Холодні прорахунки (Чернетки)"
      titleId={titleId}
      searchLabel="Пошук чернеток"
      search={search}
      onSearch={setSearch}
      loading={list.loading && records.length === 0}
      emptyText={shown.length === 0 ? 'Немає збережених чернеток розрахунків.' : null}
      failure={list.failureText}
    >
      <DataTable columns={columns} rows={shown} labelledBy={titleId} />
    </SavedListFrame>
  );
}
