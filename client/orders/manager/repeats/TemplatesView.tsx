import { useMemo, useState, type ReactNode } from 'react';
import { Download, RefreshCw, Trash2 } from 'lucide-react';
import { bodyCellClass, headerCellClass, Spacer } from '../../../ui/DataTable';
import { DASH, textOrDash } from '../../../ui/cells';
import { primaryButton, secondaryButton } from '../../../ui/controls';
import { formatDate, formatFixed, formatTime, formatUkrainian, roundHalfUp } from '../../../ui/format';
import { useMessageBox } from '../../../ui/MessageBox';
import { buildSearchIndex, filterRecords } from '../../../ui/search';
import { useWindowedRows } from '../../../ui/useWindowedRows';
import type { LoadIntoCalculatorProps } from '../drafts/ColdCalculationsView';
import { SavedListFrame, useSavedList } from '../savedList';
import { deleteTemplate, listTemplates, type RepeatOrder } from './repeatOrders';
import { dieNameOf, templateRows, toggled, type TemplateRow } from './templateGroups';
import { useTemplateLoading } from './useTemplateLoading';

/** What the templates sub-tab keeps while the section is shown: selection and collapsed groups. */
export interface TemplatesMemory {
  selectedId: number | null;
  /** Keys of collapsed customers and of collapsed customer/group pairs. */
  collapsed: ReadonlySet<string>;
}

export const FRESH_TEMPLATES_MEMORY: TemplatesMemory = { selectedId: null, collapsed: new Set() };

const SEARCH_FIELDS = ['orderNumber', 'clientName', 'orderName', 'formatName', 'usedMaterials', 'processes'] as const;

interface TemplateColumn {
  readonly header: string;
  readonly cell: (t: RepeatOrder) => ReactNode;
  readonly className?: string;
}

const COLUMNS: readonly TemplateColumn[] = [
  { header: '№ Замовле...', cell: (t) => <span className="font-mono text-blue-500">{t.orderNumber}</span>, className: 'whitespace-nowrap' },
  { header: 'Дата', cell: (t) => <DateCell value={t.creationDate} />, className: 'whitespace-nowrap' },
  { header: 'Клієнт', cell: (t) => t.clientName },
  { header: 'Назва', cell: (t) => t.orderName, className: 'font-semibold' },
  { header: 'Штанець', cell: (t) => dieNameOf(t.jsonData) },
  { header: 'Розмір', cell: (t) => t.formatName, className: 'whitespace-nowrap' },
  { header: 'Тираж', cell: (t) => formatUkrainian(t.quantity), className: 'whitespace-nowrap text-right' },
  { header: 'Всі матеріали', cell: (t) => textOrDash(t.usedMaterials), className: 'min-w-44 whitespace-pre-line' },
  { header: 'Процеси', cell: (t) => textOrDash(t.processes) },
  { header: 'Менеджер', cell: (t) => textOrDash(t.manager) },
  {
    header: 'Сума (грн)',
    cell: (t) => <span className="font-semibold text-emerald-500">{`${formatUkrainian(roundHalfUp(t.finalPrice, 0), 0)} грн`}</span>,
    className: 'whitespace-nowrap text-right',
  },
  {
    header: 'Ціна 1 шт',
    cell: (t) => formatFixed(t.quantity === 0 ? 0 : t.finalPrice / t.quantity, 4),
    className: 'whitespace-nowrap text-right',
  },
];

function DateCell({ value }: { value: string }) {
  const date = formatDate(value);
  if (!date) return <>{value}</>;
  return (
    <>
      <span className="block">{date}</span>
      <span className="block text-slate-500">{formatTime(value)}</span>
    </>
  );
}

/** A little under the shortest row (a group row), so the rows drawn always fill the view. */
const ROW_ESTIMATE_PX = 36;

export function TemplatesView({
  memory,
  onMemoryChange,
  ...loadProps
}: LoadIntoCalculatorProps & { memory: TemplatesMemory; onMemoryChange: (memory: TemplatesMemory) => void }) {
  const { showMessage, askYesNo } = useMessageBox();
  const loadIntoCalculator = useTemplateLoading(loadProps);
  const list = useSavedList(listTemplates, 'Не вдалося завантажити шаблони: ');
  const { records, reload } = list;
  const [search, setSearch] = useState('');
  const index = useMemo(() => buildSearchIndex(records, SEARCH_FIELDS), [records]);
  const shown = useMemo(() => filterRecords(records, index, search), [records, index, search]);
  const rows = useMemo(() => templateRows(shown, memory.collapsed), [shown, memory.collapsed]);
  const selected = useMemo(() => records.find((t) => t.id === memory.selectedId) ?? null, [records, memory.selectedId]);

  const select = (template: RepeatOrder) => onMemoryChange({ ...memory, selectedId: template.id });
  const toggle = (key: string) => onMemoryChange({ ...memory, collapsed: toggled(memory.collapsed, key) });

  const remove = async (template: RepeatOrder) => {
    if (!(await askYesNo(`Ви дійсно бажаєте видалити шаблон "${template.orderName}"?`))) return;
    const outcome = await deleteTemplate(template.id);
    if (outcome.kind === 'ok') {
      onMemoryChange({ ...memory, selectedId: null });
      reload();
    } else {
      void showMessage(outcome.kind === 'refused' ? 'Помилка при видаленні шаблону' : outcome.message);
    }
  };

  const tools = (
    <div className="flex gap-2">
      <button type="button" className={primaryButton} disabled={!selected} onClick={() => selected && void loadIntoCalculator(selected)}>
        <Download size={16} aria-hidden="true" />
        Завантажити
      </button>
      <button type="button" className={secondaryButton} onClick={reload}>
        <RefreshCw size={16} aria-hidden="true" />
        Оновити
      </button>
      <button
        type="button"
        className={`${secondaryButton} text-rose-500`}
        disabled={!selected}
        onClick={() => selected && void remove(selected)}
      >
        <Trash2 size={16} aria-hidden="true" />
        Видалити
      </button>
    </div>
  );

  return (
    <SavedListFrame
      title="Шаблони етикеток"
      searchLabel="Пошук шаблонів"
      search={search}
      onSearch={setSearch}
      tools={tools}
      loading={list.loading && records.length === 0}
      emptyText={records.length === 0 ? 'Немає збережених шаблонів етикеток.' : null}
      failure={list.failureText}
    >
      <GroupedTable
        rows={rows}
        selectedId={memory.selectedId}
        onToggle={toggle}
        onSelect={select}
        onOpen={(template) => void loadIntoCalculator(template)}
      />
    </SavedListFrame>
  );
}

function GroupedTable({
  rows,
  selectedId,
  onToggle,
  onSelect,
  onOpen,
}: {
  rows: readonly TemplateRow<RepeatOrder>[];
  selectedId: number | null;
  onToggle: (key: string) => void;
  onSelect: (template: RepeatOrder) => void;
  onOpen: (template: RepeatOrder) => void;
}) {
  const { scrollerRef, onScroll, first, last, spaceBefore, spaceAfter } = useWindowedRows(rows, ROW_ESTIMATE_PX);
  const span = COLUMNS.length;
  return (
    <div ref={scrollerRef} className="min-h-0 flex-1 overflow-auto [contain:strict]" onScroll={onScroll}>
      <table className="w-full border-separate border-spacing-0 text-left text-xs" aria-label="Шаблони етикеток">
        <thead>
          <tr>
            {COLUMNS.map((column) => (
              <th key={column.header} scope="col" className={headerCellClass}>
                {column.header}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {spaceBefore > 0 && <Spacer height={spaceBefore} span={span} />}
          {rows.slice(first, last).map((row) =>
            row.kind === 'template' ? (
              <tr
                key={row.template.id}
                aria-selected={row.template.id === selectedId}
                className={`theme-fade cursor-pointer select-none ${row.template.id === selectedId ? 'bg-blue-500/15' : 'hover:bg-slate-800/40'}`}
                onClick={() => onSelect(row.template)}
                onDoubleClick={() => onOpen(row.template)}
              >
                {COLUMNS.map((column) => (
                  <td key={column.header} className={`${bodyCellClass} ${column.className ?? ''}`}>
                    {column.cell(row.template)}
                  </td>
                ))}
              </tr>
            ) : (
              <tr key={row.key}>
                <td
                  colSpan={span}
                  className={`border-b border-slate-800 p-0 ${row.kind === 'customer' ? 'bg-slate-800/60' : 'bg-slate-800/25'}`}
                >
                  <button
                    type="button"
                    aria-expanded={!row.collapsed}
                    onClick={() => onToggle(row.key)}
                    className={`flex w-full items-center gap-2 py-2 text-left hover:text-blue-500 ${
                      row.kind === 'customer' ? 'px-3 font-bold text-slate-100' : 'pr-3 pl-9 font-semibold text-slate-300'
                    }`}
                  >
                    <span className="w-4 text-center font-mono" aria-hidden="true">
                      {row.collapsed ? '+' : DASH}
                    </span>
                    {row.kind === 'customer' ? row.customer : row.group}
                  </button>
                </td>
              </tr>
            ),
          )}
          {spaceAfter > 0 && <Spacer height={spaceAfter} span={span} />}
        </tbody>
      </table>
    </div>
  );
}
