import { useCallback, type ReactNode } from 'react';
import type { ListReading } from '../../frame/listDecoding';
import { failureText, type Failure } from '../../frame/request';
import type { ListOutcome } from '../../frame/resources/resourceRequests';
import { useResourceList, type ResourceList } from '../../frame/useResourceList';
import { ListStates } from '../../ui/ListStates';
import { useMessageBox } from '../../ui/MessageBox';
import { Panel } from '../../ui/Panel';
import { SearchField } from '../../ui/SearchField';

// What the drafts, repeat orders and templates sub-tabs share: a list loaded
// each time the sub-tab is shown, whose failure is told in a message box,
// and the frame with heading, search and the list's states.

export interface SavedList<T> extends ResourceList<T> {
  /** Why the last load failed, as the user reads it; null after a good load. */
  readonly failureText: string | null;
}

/** Loads while shown; a failed load keeps the rows shown and says why in a message box. */
export function useSavedList<T>(request: (reading: ListReading<T>) => Promise<ListOutcome<T>>, failurePrefix: string): SavedList<T> {
  const { showMessage } = useMessageBox();
  const onFailure = useCallback(
    (failure: Failure) => {
      console.warn('Loading a manager list failed:', failure);
      void showMessage(failureText(failurePrefix, failure));
    },
    [failurePrefix, showMessage],
  );
  const list = useResourceList(request, onFailure);
  return { ...list, failureText: list.failure && failureText(failurePrefix, list.failure) };
}

export interface SavedListFrameProps {
  readonly title: string;
  /** The title's id: the list's table is named by it. */
  readonly titleId: string;
  /** The search field's name; its placeholder is the name with "...". */
  readonly searchLabel: string;
  readonly search: string;
  readonly onSearch: (text: string) => void;
  readonly tools?: ReactNode;
  /** Loading with nothing to show yet. */
  readonly loading: boolean;
  /** Shown instead of the table when there are no rows. */
  readonly emptyText: string | null;
  /** Why the list could not be read: shown instead of the empty text. */
  readonly failure: string | null;
  readonly children: ReactNode;
}

export function SavedListFrame(props: SavedListFrameProps) {
  const { title, titleId, searchLabel, search, onSearch, tools, loading, emptyText, failure, children } = props;
  return (
    <div className="flex h-[calc(100vh-12rem)] min-h-[28rem] flex-col gap-4">
      <div className="flex flex-wrap items-center gap-3">
        <h2 id={titleId} className="mr-auto text-xl font-bold text-slate-50">
          {title}
        </h2>
        <SearchField label={searchLabel} value={search} onChange={onSearch} />
        {tools}
      </div>
      <Panel className="flex min-h-0 flex-1 flex-col overflow-hidden">
        <ListStates
          loading={loading ? 'Завантаження...' : null}
          failure={emptyText !== null ? failure : null}
          empty={emptyText !== null ? { text: emptyText } : null}
        >
          {children}
        </ListStates>
      </Panel>
    </div>
  );
}

/** The small text button of a table row. */
export const rowTextButton =
  'theme-fade rounded-lg border border-blue-500/40 bg-blue-500/10 px-3 py-1 text-xs font-bold text-blue-500 hover:bg-blue-500/20 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-blue-500';
