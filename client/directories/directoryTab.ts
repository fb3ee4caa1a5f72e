import type { ReactNode } from 'react';
import type { LucideIcon } from 'lucide-react';
import type { ResourceRequests } from '../frame/resources/resourceRequests';
import type { ListLoad } from '../frame/useResourceList';
import type { BannerState } from '../ui/Banner';
import type { Column } from '../ui/DataTable';
import type { SortState } from '../ui/sorting';
import type { DirectoriesMemory, SideListKeeper } from './directoriesMemory';
import type { Draft, FieldRows } from '../ui/form/fields';

// What a directory sub-tab declares about itself. One screen draws every
// sub-tab from its description: the table, the search, the edit dialog, the
// delete question, and the tab's own tools and row dialogs.

export type SubTabId = 'clients' | 'dies' | 'materials' | 'aniloxes' | 'employees' | 'machines';

export interface DirectoryRow {
  readonly id: number;
}

/** What a dialog opened by a tab may do: report, reload the list, and close itself. */
export interface DialogContext {
  readonly banner: BannerState;
  readonly memory: DirectoriesMemory;
  readonly reload: () => void;
  /** Closes this dialog, unless the user has opened another one since. */
  readonly close: () => void;
  /** True once the user has opened another dialog after this one. */
  readonly replaced: () => boolean;
}

/** A button in the header bar that opens a dialog of the tab (the die calculator). */
export interface ToolDialog {
  readonly label: string;
  readonly icon: LucideIcon;
  readonly className: string;
  readonly dialog: (context: DialogContext) => ReactNode;
}

/** An icon button of a row, before edit and delete, that opens a dialog about the row. */
export interface RowDialog<T> {
  readonly label: string;
  readonly icon: LucideIcon;
  /** The text colour class of the icon. */
  readonly colour: string;
  readonly dialog: (row: T, context: DialogContext) => ReactNode;
}

export interface DirectoryForm<T> {
  readonly titles: { readonly create: string; readonly edit: string };
  readonly saveLabels: { readonly create: string; readonly edit: string };
  /** The fields; drop-downs may offer what the section's lists and the shown records hold. */
  readonly fields: (records: readonly T[], lists: Pick<DirectoriesMemory, 'employees' | 'categories'>) => FieldRows;
  readonly newRecord: () => Draft;
  /** What an emptied number field stores: null, or "" on the die form. */
  readonly emptyNumber: null | '';
  /** A second column beside the fields, with a heading over the fields. */
  readonly side?: {
    readonly fieldsHeading: string;
    readonly panel: (draft: Draft, change: (key: string, value: unknown) => void) => ReactNode;
  };
}

export interface DirectoryTab<T extends DirectoryRow> {
  /** The list shown; another key is another list, with no rows of the one before. */
  readonly listKey: string;
  readonly requests: ResourceRequests<T>;
  /** Loads the list and what is loaded with it; the list alone when not given. */
  readonly load?: (keep: SideListKeeper, signal: AbortSignal) => Promise<ListLoad<T>>;
  readonly searchFields: readonly (keyof T & string)[];
  readonly columns: readonly Column<T>[];
  /** Sortable by a click on a header, starting in this order. */
  readonly startSort?: SortState<keyof T & string>;
  readonly form: DirectoryForm<T>;
  /** Reads the whole record before it is edited; null when it can't (the row's copy is edited). */
  readonly readWhole?: (row: T) => Promise<T | null>;
  readonly rowDialogs?: readonly RowDialog<T>[];
  readonly tools?: readonly ToolDialog[];
  /** Drawn over the table (the die kind switch). */
  readonly above?: (memory: DirectoriesMemory) => ReactNode;
}

/** The usual titles: "Додати новий запис — Матеріал", "Зберегти запис". */
export const recordTitles = (noun: string): Pick<DirectoryForm<unknown>, 'titles' | 'saveLabels'> => ({
  titles: { create: `Додати новий запис — ${noun}`, edit: `Редагувати запис — ${noun}` },
  saveLabels: { create: 'Зберегти запис', edit: 'Зберегти запис' },
});
