import { useCallback, useId, useMemo } from 'react';
import { Bookmark, Download, History, PackageSearch, Trash2 } from 'lucide-react';
import { primaryButton, secondaryButton } from '../ui/controls';
import { DataTable } from '../ui/DataTable';
import { DASH } from '../ui/cells';
import { formatMoney, formatUkrainian, roundHalfUp } from '../ui/format';
import { ListStates } from '../ui/ListStates';
import { Panel } from '../ui/Panel';
import { SearchField } from '../ui/SearchField';
import { BALANCE_COLUMNS, balanceHeading } from './balanceColumns';
import { BALANCES_CSV_NAME, balancesCsv } from './balancesCsv';
import { downloadCsv } from './downloadCsv';
import { Figure, ViewHeading } from './viewParts';
import { balanceSearchNeedle, groupBalances, stockFigures, visibleBalanceRows, type BalanceLine, type BalanceRow } from './stockBalances';

// The balances: three figures over the whole stock, the shared search and the
// grouped table. A search shows every group open without touching the groups
// the user opened, so clearing it brings their view back.

export interface StockBalancesViewProps {
  readonly lines: readonly BalanceLine[];
  readonly loading: boolean;
  /** Why the materials could not be read, while no load has read them. */
  readonly failure: string | null;
  readonly search: string;
  readonly onSearch: (text: string) => void;
  readonly expandedCategories: ReadonlySet<string>;
  readonly expandedSubCategories: ReadonlySet<string>;
  readonly onToggleCategory: (name: string) => void;
  readonly onToggleSubCategory: (key: string) => void;
  readonly selectedMaterialId: number | null;
  readonly onSelect: (materialId: number) => void;
  readonly onWriteOff: () => void;
  readonly onHistory: () => void;
  readonly onRemove: () => void;
  readonly onReserves: () => void;
}

export function StockBalancesView(props: StockBalancesViewProps) {
  const titleId = useId();
  const { lines, search, expandedCategories, expandedSubCategories, selectedMaterialId, onToggleCategory, onToggleSubCategory } = props;
  const figures = useMemo(() => stockFigures(lines), [lines]);
  const groups = useMemo(() => groupBalances(lines, search), [lines, search]);
  const searching = balanceSearchNeedle(search) !== '';
  const rows = useMemo(
    () => visibleBalanceRows(groups, expandedCategories, expandedSubCategories, searching),
    [groups, expandedCategories, expandedSubCategories, searching],
  );
  const heading = useCallback(
    (row: BalanceRow) =>
      balanceHeading(row, (group) => {
        if (group.kind === 'category') onToggleCategory(group.group.name);
        else onToggleSubCategory(group.group.key);
      }),
    [onToggleCategory, onToggleSubCategory],
  );
  const noneSelected = selectedMaterialId === null;
  // Without the materials the figures would read as an empty stock.
  const unknown = props.failure !== null;

  const rowClassName = (row: BalanceRow) =>
    row.kind === 'material' && row.line.material.id === selectedMaterialId
      ? 'bg-blue-500/10 [&>td:first-child]:shadow-[inset_4px_0_0_var(--color-blue-500)]'
      : '';

  return (
    <div className="flex min-h-0 flex-1 flex-col gap-4 short:gap-3">
      <ViewHeading title="Складські залишки" titleId={titleId} line="Поточний стан залишків та резервів на WMS складі">
        <button type="button" className={primaryButton} disabled={noneSelected} onClick={props.onWriteOff}>
          - Витрата
        </button>
        <button type="button" className={secondaryButton} disabled={noneSelected} onClick={props.onHistory}>
          <History size={16} aria-hidden="true" />
          Історія
        </button>
        <button type="button" className={secondaryButton} disabled={noneSelected} onClick={props.onRemove}>
          <Trash2 size={16} className="text-rose-500" aria-hidden="true" />
          Видалити
        </button>
        <button type="button" className={secondaryButton} disabled={noneSelected} onClick={props.onReserves}>
          <Bookmark size={16} className="text-amber-500" aria-hidden="true" />
          Резерв
        </button>
      </ViewHeading>

      <div className="grid gap-4 sm:grid-cols-3">
        <Figure label="Найменувань в наявності" value={unknown ? DASH : `${formatUkrainian(figures.inStock)} матеріалів`} />
        <Figure label="Вартість залишків" value={unknown ? DASH : `${formatMoney(figures.value)} ₴`} />
        <Figure label="Загальний об'єм залишків" value={unknown ? DASH : `${formatUkrainian(roundHalfUp(figures.volume), 0)} од.`} />
      </div>

      <Panel className="flex min-h-0 flex-1 flex-col overflow-hidden">
        <div className="flex flex-wrap items-center gap-3 border-b border-slate-800 p-3 short:py-2">
          <SearchField value={search} onChange={props.onSearch} label="Шукати за назвою матеріалу чи постачальником" wide />
          <button
            type="button"
            className={`${secondaryButton} ml-auto`}
            onClick={() => downloadCsv(balancesCsv(groups), BALANCES_CSV_NAME)}
          >
            <Download size={16} aria-hidden="true" />
            Експорт CSV
          </button>
        </div>
        <ListStates
          loading={props.loading ? 'Завантаження залишків матеріалів...' : null}
          failure={props.failure}
          empty={groups.length === 0 ? { icon: PackageSearch, text: 'Матеріалів на складі не знайдено' } : null}
        >
          <DataTable
            columns={BALANCE_COLUMNS}
            rows={rows}
            labelledBy={titleId}
            dense
            group={heading}
            rowClassName={rowClassName}
            onRowClick={(row) => row.kind === 'material' && props.onSelect(row.line.material.id)}
          />
        </ListStates>
      </Panel>
    </div>
  );
}
