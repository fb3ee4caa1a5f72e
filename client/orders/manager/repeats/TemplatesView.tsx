import { useId, useMemo, useState, type ReactNode } from 'react';
import { Download, RefreshCw, Trash2 } from 'lucide-react';
import { changeReporter } from '../../../frame/changes';
import { textOrDash } from '../../../ui/cells';
import { DataTable, type Column, type GroupHeading } from '../../../ui/DataTable';
import { primaryButton, secondaryButton } from '../../../ui/controls';
import { formatDate, formatFixed, formatTime, formatUkrainian, roundHalfUp } from '../../../ui/format';
import { useMessageBox } from '../../../ui/MessageBox';
import { buildSearchIndex, filterRecords } from '../../../ui/search';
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

type Row = TemplateRow<RepeatOrder>;

/** A cell only a template's row fills; the group headings span the table. */
const ofTemplate =
  (cell: (t: RepeatOrder) => ReactNode) =>
  (row: Row): ReactNode =>
    row.kind === 'template' ? cell(row.template) : null;

const COLUMNS: readonly Column<Row>[] = [
  {
    header: '№ Замовле...',
    cell: ofTemplate((t) => <span className="font-mono text-blue-500">{t.orderNumber}</span>),
    className: 'whitespace-nowrap',
  },
  { header: 'Дата', cell: ofTemplate((t) => <DateCell value={t.creationDate} />), className: 'whitespace-nowrap' },
  { header: 'Клієнт', cell: ofTemplate((t) => t.clientName) },
  { header: 'Назва', cell: ofTemplate((t) => t.orderName), className: 'font-semibold' },
  { header: 'Штанець', cell: ofTemplate((t) => dieNameOf(t.jsonData)) },
  { header: 'Розмір', cell: ofTemplate((t) => t.formatName), className: 'whitespace-nowrap' },
  { header: 'Тираж', cell: ofTemplate((t) => formatUkrainian(t.quantity)), className: 'whitespace-nowrap text-right' },
  { header: 'Всі матеріали', cell: ofTemplate((t) => textOrDash(t.usedMaterials)), className: 'min-w-44 whitespace-pre-line' },
  { header: 'Процеси', cell: ofTemplate((t) => textOrDash(t.processes)) },
  { header: 'Менеджер', cell: ofTemplate((t) => textOrDash(t.manager)) },
  {
    header: 'Сума (грн)',
    cell: ofTemplate((t) => (
      <span className="font-semibold text-emerald-500">{`${formatUkrainian(roundHalfUp(t.finalPrice, 0), 0)} грн`}</span>
    )),
    className: 'whitespace-nowrap text-right',
  },
  {
    header: 'Ціна 1 шт',
    cell: ofTemplate((t) => formatFixed(t.quantity === 0 ? 0 : t.finalPrice / t.quantity, 4)),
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

/** A little under the shortest row (a group heading), so the rows drawn always fill the view. */
const ROW_ESTIMATE_PX = 32;

export function TemplatesView({
  memory,
  onMemoryChange,
  ...loadProps
}: LoadIntoCalculatorProps & { memory: TemplatesMemory; onMemoryChange: (memory: TemplatesMemory) => void }) {
  const titleId = useId();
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
  const heading = (row: Row): GroupHeading | null =>
    row.kind === 'template'
      ? null
      : {
          label: row.kind === 'customer' ? row.customer : row.group,
          depth: row.kind === 'customer' ? 0 : 1,
          expanded: !row.collapsed,
          onToggle: () => toggle(row.key),
        };

  const remove = async (template: RepeatOrder) => {
    if (!(await askYesNo(`Ви дійсно бажаєте видалити шаблон "${template.orderName}"?`))) return;
    await changeReporter({ showError: showMessage, reload }).send(deleteTemplate(template.id), {
      refused: { fixed: 'Помилка при видаленні шаблону' },
      network: '',
      then: () => onMemoryChange({ ...memory, selectedId: null }),
    });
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
      titleId={titleId}
      searchLabel="Пошук шаблонів"
      search={search}
      onSearch={setSearch}
      tools={tools}
      loading={list.loading && records.length === 0}
      emptyText={records.length === 0 ? 'Немає збережених шаблонів етикеток.' : null}
      failure={list.failureText}
    >
      <DataTable
        columns={COLUMNS}
        rows={rows}
        labelledBy={titleId}
        dense
        rowEstimate={ROW_ESTIMATE_PX}
        group={heading}
        selected={(row) => row.kind === 'template' && row.template.id === memory.selectedId}
        rowClassName={(row) => (row.kind === 'template' && row.template.id === memory.selectedId ? 'bg-blue-500/15' : '')}
        onRowClick={(row) => row.kind === 'template' && select(row.template)}
        onRowDoubleClick={(row) => row.kind === 'template' && void loadIntoCalculator(row.template)}
      />
    </SavedListFrame>
  );
}
