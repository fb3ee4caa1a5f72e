import { memo, useId, useMemo, useState } from 'react';
import { Download, History } from 'lucide-react';
import { secondaryButton } from '../../ui/controls';
import { DataTable, type RowAction } from '../../ui/DataTable';
import { ListFailure } from '../../ui/ListFailure';
import { Panel } from '../../ui/Panel';
import { SearchField } from '../../ui/SearchField';
import { downloadCsv } from '../downloadCsv';
import type { Rack, Roll } from '../wmsRecords';
import { ROLL_COLUMNS } from './rollColumns';
import { ROLLS_CSV_NAME, rollsCsv } from './rollsCsv';
import { rollsTableTitle, tableRolls, type RollIndex, type RollLine } from './shelfMap';

// The rolls of the selected location, else of the selected rack, else all,
// with a search of their own (the section's shared search does not apply
// here) and an export of exactly the rows shown.

export interface RollsTableProps {
  /** Why the rolls could not be read; stands in the table's place. */
  readonly failure: string | null;
  readonly onRetry: () => void;
  readonly index: RollIndex;
  readonly location: Rack | null;
  readonly prefix: string | null;
  readonly rollId: number | null;
  readonly onRoll: (roll: Roll) => void;
  readonly onMoves: (roll: Roll) => void;
}

export const RollsTable = memo(function RollsTable({
  failure,
  onRetry,
  index,
  location,
  prefix,
  rollId,
  onRoll,
  onMoves,
}: RollsTableProps) {
  const titleId = useId();
  const actions = useMemo<readonly RowAction<RollLine>[]>(
    () => [{ label: 'Переміщення', icon: History, colour: 'text-blue-500', run: ({ roll }) => onMoves(roll) }],
    [onMoves],
  );
  const [search, setSearch] = useState('');
  const locationId = location?.Id ?? null;
  const rows = useMemo(() => tableRolls(index, locationId, prefix, search), [index, locationId, prefix, search]);

  const rowClassName = ({ roll }: RollLine) =>
    roll.Id === rollId ? 'bg-blue-500/10 [&>td:first-child]:shadow-[inset_4px_0_0_var(--color-blue-500)]' : '';

  return (
    // Below the map, the table is often out of view when a rack tab is switched: then its rows wait to be laid out and painted.
    <Panel
      className="flex h-[max(24rem,min(40rem,70vh))] shrink-0 flex-col overflow-hidden [content-visibility:auto]"
      aria-labelledby={titleId}
    >
      <div className="flex flex-wrap items-center gap-3 border-b border-slate-800 p-3">
        <div className="mr-auto min-w-0">
          <h3 id={titleId} className="truncate text-lg font-bold text-slate-50">
            {rollsTableTitle(location, prefix)}
          </h3>
          <p className="text-xs text-slate-400">Клацніть на рулон, щоб обрати його для друку чи видалення</p>
        </div>
        <SearchField value={search} onChange={setSearch} label="Пошук матеріалу чи штрихкоду" wide />
        <button type="button" className={secondaryButton} onClick={() => downloadCsv(rollsCsv(rows), ROLLS_CSV_NAME)}>
          <Download size={16} aria-hidden="true" />
          Експорт CSV
        </button>
      </div>
      {failure !== null ? (
        <ListFailure text={failure} onRetry={onRetry} />
      ) : rows.length === 0 ? (
        <p className="flex flex-1 items-center justify-center py-12 text-slate-400">Рулонів не знайдено</p>
      ) : (
        <DataTable
          columns={ROLL_COLUMNS}
          rows={rows}
          labelledBy={titleId}
          rowActions={actions}
          rowClassName={rowClassName}
          onRowClick={({ roll }) => onRoll(roll)}
        />
      )}
    </Panel>
  );
});
