import { useEffect, useMemo, useReducer, useRef, useState } from 'react';
import { Database, FileText, Pencil, Trash2 } from 'lucide-react';
import { outcomeText, type ApiOutcome } from '../frame/request';
import type { Material } from '../records/reference';
import { Banner, useBanner, type BannerState } from '../ui/Banner';
import { IconButton } from '../ui/IconButton';
import { useMessageBox } from '../ui/MessageBox';
import { Panel } from '../ui/Panel';
import { Spinner } from '../ui/Spinner';
import { DirectoryEditDialog, type EditContext } from './DirectoryEditDialog';
import { DirectoryHeaderBar } from './DirectoryHeaderBar';
import { DirectoryTable } from './DirectoryTable';
import { DieKindSwitch } from './dies/DieKindSwitch';
import { EMPLOYEE_POSITIONS, MATERIAL_UNITS, directoryTab, type DirectoryRow, type SubTabId } from './directoryTabs';
import type { Draft } from './formFields';
import { subCategoryChoices } from './materialCategories';
import { buildSearchIndex, filterRecords } from './search';
import { DieCalculator } from './dies/DieCalculator';
import { computedDieRecord, dieCalculatorReducer, initialDieCalculatorState } from './dies/dieCalculatorState';
import { DieDescriptionDialog } from './dies/DieDescriptionDialog';
import { DieDrawingPanel } from './dies/DieDrawingPanel';
import { nextSort, sortRows, type SortState } from './dies/dieSort';
import { readDie, dieRequests, type Die, type DieKind } from './requests/dies';
import { useDirectoryList } from './useDirectoryList';

// The directories section: six sub-tabs over one frame (header bar, shared
// search, loading and empty states, one edit dialog, the question before a
// delete, banners). The section holds its lists only while it is shown and
// reloads from the back-end after every change.

const DIE_DIALOG_TITLES = {
  working: { create: 'Додавання робочого штанця', edit: 'Редагування робочого штанця' },
  calculated: { create: 'Додавання розрахункового штанця', edit: 'Редагування розрахункового штанця' },
} as const;

const DIE_KIND_NAMES = { working: 'Робочі штанці', calculated: 'Розрахункові штанці' } as const;

const NO_SORT: SortState = { key: null, direction: 'asc' };
const DIES_START_SORT: SortState = { key: 'name', direction: 'desc' };

interface EditState {
  /** A fresh dialog for every opening: its fields start in their drop-down modes again. */
  readonly serial: number;
  readonly tab: SubTabId;
  readonly kind: DieKind;
  /** The record being edited; null when creating. */
  readonly record: DirectoryRow | null;
  readonly draft: Draft;
}

type Failure = Exclude<ApiOutcome, { kind: 'ok' }>;

/** A refusal shows the screen's prefix and the answer's text; no answer, the network prefix and the error. */
const failureText = (prefix: string, failure: Failure) =>
  (failure.kind === 'refused' ? prefix : 'Помилка мережі: ') + outcomeText(failure);

/** The one banner component, showing a load error that stays until the next load. */
function stickyError(text: string | null, clear: () => void): BannerState {
  return { message: text === null ? null : { kind: 'error', text }, showSuccess: () => {}, showError: () => {}, clear };
}

export default function DirectoriesPage() {
  const [subTab, setSubTab] = useState<SubTabId>('clients');
  const [dieKind, setDieKind] = useState<DieKind>('working');
  const [search, setSearch] = useState('');
  const [sort, setSort] = useState<SortState>(NO_SORT);
  const [editing, setEditing] = useState<EditState | null>(null);
  const [describing, setDescribing] = useState<Die | null>(null);
  const [calculatorOpen, setCalculatorOpen] = useState(false);
  const [calculator, dispatchCalculator] = useReducer(dieCalculatorReducer, undefined, () => initialDieCalculatorState());
  const banner = useBanner();
  const { askYesNo } = useMessageBox();
  const { records, loading, loadError, clearLoadError, employees, raports, categories, reload } = useDirectoryList(subTab, dieKind);
  const tab = directoryTab(subTab);

  // The calculator's layout rule runs again with every new list of print repeats.
  useEffect(() => dispatchCalculator({ type: 'repeats', repeats: raports }), [raports]);

  const switchTab = (id: SubTabId) => {
    if (id === subTab) return;
    setSubTab(id);
    setSort(id === 'dies' ? DIES_START_SORT : NO_SORT);
  };

  const switchKind = (kind: DieKind) => {
    if (kind === dieKind) return;
    setDieKind(kind);
    setSort(DIES_START_SORT);
  };

  // Search keys are built once per list; sorting runs only when the list or the order changes.
  const searchIndex = useMemo(() => buildSearchIndex(records, tab.searchFields), [records, tab]);
  const ordered = useMemo(
    () => (subTab === 'dies' && sort.key ? sortRows(records, sort.key, sort.direction) : records),
    [records, subTab, sort],
  );
  const shown = useMemo(() => filterRecords(ordered, searchIndex, search), [ordered, searchIndex, search]);
  const columns = useMemo(() => tab.columns(dieKind), [tab, dieKind]);

  const openings = useRef(0);
  // A dialog starts without the page's last message: what it shows is about itself.
  const openDialog = (state: Omit<EditState, 'serial'>) => {
    banner.clear();
    setEditing({ ...state, serial: ++openings.current });
  };
  const openCreate = () => openDialog({ tab: subTab, kind: dieKind, record: null, draft: tab.newRecord() });

  const openEdit = async (record: DirectoryRow) => {
    if (subTab !== 'dies') {
      openDialog({ tab: subTab, kind: dieKind, record, draft: { ...record } });
      return;
    }
    // A die is edited whole, drawing included; the list only marks that a drawing exists.
    const kind = dieKind;
    const whole = await readDie(kind, record.id);
    openDialog({ tab: 'dies', kind, record, draft: { ...((whole as DirectoryRow | null) ?? record) } });
  };

  const saveRecord = async (draft: Draft): Promise<boolean> => {
    if (!editing) return false;
    const requests = directoryTab(editing.tab).requests(editing.kind);
    const outcome = editing.record ? await requests.update(editing.record.id, { ...draft, id: editing.record.id }) : await requests.create(draft);
    if (outcome.kind !== 'ok') {
      banner.showError(failureText('Помилка: ', outcome));
      return false;
    }
    banner.showSuccess(editing.record ? 'Запис оновлено' : 'Запис створено');
    setEditing(null);
    reload();
    return true;
  };

  const deleteRecord = async (record: DirectoryRow) => {
    if (!(await askYesNo('Ви впевнені, що хочете видалити цей запис?'))) return;
    const outcome = await tab.requests(dieKind).remove(record.id);
    if (outcome.kind !== 'ok') {
      banner.showError(failureText('Помилка видалення: ', outcome));
      return;
    }
    banner.showSuccess('Запис успішно видалено');
    reload();
  };

  const saveComputedDie = async (kind: DieKind) => {
    const record = computedDieRecord(calculator, kind);
    if (!record) return;
    const outcome = await dieRequests(kind).create(record);
    if (outcome.kind !== 'ok') {
      banner.showError(failureText('Помилка збереження: ', outcome));
      return;
    }
    banner.showSuccess(`Штанець успішно збережено в ${DIE_KIND_NAMES[kind]}`);
    setCalculatorOpen(false);
    dispatchCalculator({ type: 'reset' });
    reload();
  };

  const editContext: EditContext = {
    choices: (field) => {
      switch (field.source) {
        case 'unit':
          return MATERIAL_UNITS;
        case 'position':
          return EMPLOYEE_POSITIONS.map((position) => ({ label: position, value: position }));
        case 'manager':
          return [
            { label: 'Не обрано', value: null },
            ...employees.map((employee) => ({
              label: employee.position ? `${employee.name} (${employee.position})` : employee.name,
              value: employee.id,
            })),
          ];
      }
    },
    categories,
    subCategories: (category) => subCategoryChoices(category, records as unknown as Material[]),
  };

  const dialogOpen = editing !== null || describing !== null || calculatorOpen;

  const rowActions = (row: DirectoryRow) => (
    <div className="flex items-center gap-1">
      {subTab === 'dies' && (
        <IconButton label="Отримати опис штанця" className={rowButton('text-cyan-500')} onClick={() => {
            banner.clear();
            setDescribing(row as unknown as Die);
          }}>
          <FileText size={16} aria-hidden="true" />
        </IconButton>
      )}
      <IconButton label="Редагувати" className={rowButton('text-blue-500')} onClick={() => void openEdit(row)}>
        <Pencil size={16} aria-hidden="true" />
      </IconButton>
      <IconButton label="Видалити" className={rowButton('text-rose-500')} onClick={() => void deleteRecord(row)}>
        <Trash2 size={16} aria-hidden="true" />
      </IconButton>
    </div>
  );

  return (
    <div className="flex h-[calc(100vh-7rem)] min-h-[32rem] flex-col gap-4">
      <DirectoryHeaderBar
        subTab={subTab}
        onSubTab={switchTab}
        search={search}
        onSearch={setSearch}
        onCalculate={() => {
          banner.clear();
          setCalculatorOpen(true);
        }}
        onAdd={openCreate}
      />

      {!dialogOpen && <Banner banner={banner} />}
      <Banner banner={stickyError(loadError, clearLoadError)} />

      <Panel className="flex min-h-0 flex-1 flex-col overflow-hidden">
        {subTab === 'dies' && <DieKindSwitch kind={dieKind} onKind={switchKind} />}
        {loading ? (
          <div className="flex flex-1 flex-col items-center justify-center gap-3 py-16 text-slate-400" role="status">
            <Spinner size={32} className="text-blue-500" />
            <p>Отримання записів...</p>
          </div>
        ) : shown.length === 0 ? (
          <div className="flex flex-1 flex-col items-center justify-center gap-2 py-16 text-center">
            <Database size={40} className="text-slate-600" aria-hidden="true" />
            <p className="text-lg font-semibold text-slate-300">Нічого не знайдено</p>
            <p className="text-sm text-slate-500">Спробуйте змінити пошуковий запит або створіть перший запис.</p>
          </div>
        ) : (
          <DirectoryTable
            columns={columns}
            rows={shown}
            actions={rowActions}
            sort={subTab === 'dies' ? sort : undefined}
            onSort={subTab === 'dies' ? (key) => setSort((current) => nextSort(current, key)) : undefined}
          />
        )}
      </Panel>

      {editing && (
        <DirectoryEditDialog
          key={editing.serial}
          title={
            editing.tab === 'dies'
              ? DIE_DIALOG_TITLES[editing.kind][editing.record ? 'edit' : 'create']
              : `${editing.record ? 'Редагувати запис' : 'Додати новий запис'} — ${directoryTab(editing.tab).noun}`
          }
          saveLabel={editing.tab === 'dies' ? (editing.record ? 'Зберегти зміни' : 'Зберегти новий') : 'Зберегти запис'}
          fields={directoryTab(editing.tab).fields}
          initial={editing.draft}
          emptyNumber={directoryTab(editing.tab).emptyNumber}
          context={editContext}
          banner={banner}
          fieldsHeading={editing.tab === 'dies' ? 'Параметри штанця' : undefined}
          aside={
            editing.tab === 'dies'
              ? (draft, change) => (
                  <DieDrawingPanel
                    kind={editing.kind}
                    drawing={String(draft.imageBase64 ?? '')}
                    name={String(draft.name ?? '')}
                    onChange={(drawing) => change('imageBase64', drawing)}
                  />
                )
              : undefined
          }
          onCancel={() => setEditing(null)}
          onSave={saveRecord}
        />
      )}

      {describing && (
        <DieDescriptionDialog
          die={describing}
          banner={banner}
          onClose={() => setDescribing(null)}
          onCopied={() => {
            banner.showSuccess('Опис штанця скопійовано в буфер обміну!');
            setDescribing(null);
          }}
          onCopyFailed={(message) => banner.showError('Не вдалося скопіювати опис: ' + message)}
        />
      )}

      {calculatorOpen && (
        <DieCalculator
          state={calculator}
          dispatch={dispatchCalculator}
          banner={banner}
          onClose={() => setCalculatorOpen(false)}
          onSave={saveComputedDie}
        />
      )}
    </div>
  );
}

const rowButton = (colour: string) =>
  `inline-flex h-8 w-8 items-center justify-center rounded-lg ${colour} opacity-80 transition hover:bg-slate-800 hover:opacity-100`;
