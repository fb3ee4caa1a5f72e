import { useId, useMemo, useState } from 'react';
import { DataTable, type Column } from '../../../ui/DataTable';
import { formatMoney, formatUkrainian } from '../../../ui/format';
import { useMessageBox } from '../../../ui/MessageBox';
import { buildSearchIndex, filterRecords } from '../../../ui/search';
import type { LoadIntoCalculatorProps } from '../drafts/ColdCalculationsView';
import { rowTextButton, SavedListFrame, useSavedList } from '../savedList';
import { listRepeatOrders, type RepeatOrder } from './repeatOrders';
import { useTemplateLoading } from './useTemplateLoading';

const SEARCH_FIELDS = ['orderNumber', 'clientName', 'orderName', 'formatName'] as const;

export function RepeatOrdersView(props: LoadIntoCalculatorProps) {
  const titleId = useId();
  const { askYesNo } = useMessageBox();
  const loadIntoCalculator = useTemplateLoading(props);
  const list = useSavedList(listRepeatOrders, 'Не вдалося завантажити повторні замовлення: ');
  const { records } = list;
  const [search, setSearch] = useState('');
  const index = useMemo(() => buildSearchIndex(records, SEARCH_FIELDS), [records]);
  const shown = useMemo(() => filterRecords(records, index, search), [records, index, search]);

  const repeat = async (order: RepeatOrder) => {
    if (await askYesNo(`Завантажити замовлення "${order.orderName}" в калькулятор для редагування?`)) await loadIntoCalculator(order);
  };

  const columns: Column<RepeatOrder>[] = [
    { header: 'Наряд #', cell: (o) => <span className="font-mono text-blue-500">{o.orderNumber}</span>, className: 'whitespace-nowrap' },
    { header: 'Клієнт', cell: (o) => o.clientName },
    { header: 'Замовлення', cell: (o) => o.orderName, className: 'font-semibold' },
    { header: 'Формат', cell: (o) => o.formatName, className: 'whitespace-nowrap' },
    { header: 'Тираж', cell: (o) => `${formatUkrainian(o.quantity)} шт.`, className: 'whitespace-nowrap' },
    {
      header: 'Сума',
      cell: (o) => <span className="font-semibold text-emerald-500">{`${formatMoney(o.finalPrice)} грн`}</span>,
      className: 'whitespace-nowrap',
    },
    {
      header: 'Повторити',
      pinEnd: true,
      cell: (o) => (
        <button type="button" className={rowTextButton} onClick={() => void repeat(o)}>
          Завантажити
        </button>
      ),
    },
  ];

  return (
    <SavedListFrame
      title="Повторні замовлення"
      titleId={titleId}
      searchLabel="Пошук замовлень"
      search={search}
      onSearch={setSearch}
      loading={list.loading && records.length === 0}
      emptyText={shown.length === 0 ? 'Історія виконаних нарядів порожня.' : null}
      failure={list.failureText}
    >
      <DataTable columns={columns} rows={shown} labelledBy={titleId} />
    </SavedListFrame>
  );
}
