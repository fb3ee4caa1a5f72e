import { useCallback, useMemo, useRef, useState, type ReactNode } from 'react';
import { Database, Pencil, Trash2 } from 'lucide-react';
import { changeReporter } from '../frame/changes';
import { loadFailureText, type Failure } from '../frame/request';
import { useResourceList } from '../frame/useResourceList';
import { Banner, stickyBanner, type BannerState } from '../ui/Banner';
import type { Choice } from '../ui/ChoiceButtons';
import { DataTable, type RowAction } from '../ui/DataTable';
import { ListStates } from '../ui/ListStates';
import { useMessageBox } from '../ui/MessageBox';
import { Panel } from '../ui/Panel';
import { buildSearchIndex, filterRecords } from '../ui/search';
import { nextSort, sortRows, type SortState } from '../ui/sorting';
import { DirectoryEditDialog } from './DirectoryEditDialog';
import { DirectoryHeaderBar } from './DirectoryHeaderBar';
import type { DialogContext, DirectoryRow, DirectoryTab, SubTabId } from './directoryTab';
import type { DirectoriesMemory } from './directoriesMemory';
import type { Draft } from '../ui/form/fields';

// The frame every sub-tab is drawn in: the header bar, the shared search, the
// loading and empty states, the table, one edit dialog, the question before a
// delete, the tab's own dialogs and the banners. The list is reloaded from
// the back-end after every change.

/** What the section hands every sub-tab: its place among the others, the search and the messages. */
export interface ScreenFrame {
  readonly subTabs: readonly Choice<SubTabId>[];
  readonly subTab: SubTabId;
  readonly onSubTab: (id: SubTabId) => void;
  readonly search: string;
  readonly onSearch: (text: string) => void;
  readonly banner: BannerState;
  readonly memory: DirectoriesMemory;
}

type DialogContent<T> =
  /** The edit dialog; `record` is null when creating. */
  | { readonly kind: 'edit'; readonly record: T | null; readonly draft: Draft }
  /** A dialog of the tab's own (a row dialog or a tool). */
  | { readonly kind: 'own'; readonly render: (context: DialogContext) => ReactNode };

/** The one dialog the screen shows, tied to the list it was opened on. */
interface OpenDialog<T> {
  readonly serial: number;
  readonly listKey: string;
  readonly content: DialogContent<T>;
}

const NO_SORT: SortState = { key: null, direction: 'asc' };

/** A record as the form's working copy: its own fields, nothing else. */
const draftOf = (record: object): Draft => Object.fromEntries(Object.entries(record));

const listFailure = (failure: Failure) => loadFailureText('Не вдалося завантажити дані: ', failure);

export function DirectoryScreen<T extends DirectoryRow>({ tab, frame }: { tab: DirectoryTab<T>; frame: ScreenFrame }) {
  const { banner, memory, search } = frame;
  const { askYesNo } = useMessageBox();
  const { keep } = memory;
  const load = useCallback(({ signal }: { signal: AbortSignal }) => (tab.load ? tab.load(keep, signal) : tab.requests.list()), [tab, keep]);
  const list = useResourceList(load);
  const { records, reload } = list;

  // Sort order and dialogs belong to one list: another list, or the same one
  // shown again, starts afresh (and a late answer never opens a dialog there).
  const startSort: SortState = tab.startSort ?? NO_SORT;
  const [sortOf, setSortOf] = useState({ listKey: tab.listKey, sort: startSort });
  const [openDialog, setOpenDialog] = useState<OpenDialog<T> | null>(null);
  const listChanged = sortOf.listKey !== tab.listKey;
  if (listChanged) setSortOf({ listKey: tab.listKey, sort: startSort });
  if (openDialog && openDialog.listKey !== tab.listKey) setOpenDialog(null);
  const sort = listChanged ? startSort : sortOf.sort;
  const dialog = openDialog?.listKey === tab.listKey ? openDialog : null;

  // Search keys are built once per list; sorting runs only when the list or the order changes.
  const searchIndex = useMemo(() => buildSearchIndex(records, tab.searchFields), [records, tab]);
  const ordered = useMemo(() => {
    // Only a field that one of the tab's columns sorts by orders the rows.
    const key = tab.startSort && tab.columns.find((column) => column.sortKey === sort.key)?.sortKey;
    return key ? sortRows(records, key, sort.direction) : records;
  }, [records, tab, sort]);
  const shown = useMemo(() => filterRecords(ordered, searchIndex, search), [ordered, searchIndex, search]);

  // Every opening gets a number; an answer or a save that belongs to an older
  // one never opens or closes what the user opened after it.
  const openings = useRef(0);
  const show = (serial: number, content: DialogContent<T>) => {
    // A dialog starts without the page's last message: what it shows is about itself.
    banner.clear();
    setOpenDialog({ serial, listKey: tab.listKey, content });
  };
  const closeDialog = (serial: number) => setOpenDialog((current) => (current?.serial === serial ? null : current));

  const openCreate = () => show(++openings.current, { kind: 'edit', record: null, draft: tab.form.newRecord() });

  const openEdit = async (record: T) => {
    const serial = ++openings.current;
    const whole = tab.readWhole ? await tab.readWhole(record) : null;
    if (serial !== openings.current) return;
    show(serial, { kind: 'edit', record, draft: draftOf(whole ?? record) });
  };

  const openOwn = (render: (context: DialogContext) => ReactNode) => show(++openings.current, { kind: 'own', render });

  const changes = changeReporter({ ...banner, reload });

  const saveRecord = (serial: number, record: T | null, draft: Draft): Promise<boolean> =>
    changes.send(record ? tab.requests.update(record.id, { ...draft, id: record.id }) : tab.requests.create(draft), {
      refused: 'Помилка: ',
      done: record ? 'Запис оновлено' : 'Запис створено',
      then: () => closeDialog(serial),
    });

  const deleteRecord = async (record: T) => {
    if (!(await askYesNo('Ви впевнені, що хочете видалити цей запис?'))) return;
    await changes.send(tab.requests.remove(record.id), { refused: 'Помилка видалення: ', done: 'Запис успішно видалено' });
  };

  const contextOf = (serial: number): DialogContext => ({
    banner,
    memory,
    reload,
    close: () => closeDialog(serial),
    replaced: () => serial !== openings.current,
  });

  const rowActions: RowAction<T>[] = [
    ...(tab.rowDialogs ?? []).map(({ label, icon, colour, dialog: render }) => ({
      label,
      icon,
      colour,
      run: (row: T) => openOwn((context) => render(row, context)),
    })),
    { label: 'Редагувати', icon: Pencil, colour: 'text-blue-500', run: (row) => void openEdit(row) },
    { label: 'Видалити', icon: Trash2, colour: 'text-rose-500', run: (row) => void deleteRecord(row) },
  ];

  const { form } = tab;
  const editDialog = (serial: number, { record, draft }: Extract<DialogContent<T>, { kind: 'edit' }>) => (
    <DirectoryEditDialog
      key={serial}
      title={record ? form.titles.edit : form.titles.create}
      saveLabel={record ? form.saveLabels.edit : form.saveLabels.create}
      fields={form.fields(records, memory)}
      initial={draft}
      emptyNumber={form.emptyNumber}
      banner={banner}
      fieldsHeading={form.side?.fieldsHeading}
      aside={form.side?.panel}
      onCancel={() => closeDialog(serial)}
      onSave={(changed) => saveRecord(serial, record, changed)}
    />
  );

  return (
    <div className="flex h-[calc(100vh-7rem)] min-h-[32rem] flex-col gap-4">
      <DirectoryHeaderBar
        subTabs={frame.subTabs}
        subTab={frame.subTab}
        onSubTab={frame.onSubTab}
        search={search}
        onSearch={frame.onSearch}
        tools={tab.tools ?? []}
        onTool={(tool) => openOwn(tool.dialog)}
        onAdd={openCreate}
      />

      {/* While a dialog is open it shows the messages; the page's regions stay, to announce what follows its closing. */}
      <Banner banner={dialog ? stickyBanner(null, banner.clear) : banner} />
      {records.length > 0 && <Banner banner={stickyBanner(list.failure && listFailure(list.failure), list.clearFailure)} />}

      <Panel className="flex min-h-0 flex-1 flex-col overflow-hidden">
        {tab.above?.(memory)}
        <ListStates
          loading={list.loading ? 'Отримання записів...' : null}
          failure={list.failure && records.length === 0 ? listFailure(list.failure) : null}
          onRetry={reload}
          empty={
            shown.length === 0
              ? { icon: Database, text: 'Нічого не знайдено', hint: 'Спробуйте змінити пошуковий запит або створіть перший запис.' }
              : null
          }
        >
          <DataTable
            columns={tab.columns}
            rows={shown}
            label={frame.subTabs.find(({ id }) => id === frame.subTab)?.label ?? 'Довідник'}
            rowActions={rowActions}
            sort={tab.startSort ? sort : undefined}
            onSort={tab.startSort ? (key) => setSortOf({ listKey: tab.listKey, sort: nextSort(sort, key) }) : undefined}
          />
        </ListStates>
      </Panel>

      {dialog?.content.kind === 'edit' && editDialog(dialog.serial, dialog.content)}
      {dialog?.content.kind === 'own' && dialog.content.render(contextOf(dialog.serial))}
    </div>
  );
}
