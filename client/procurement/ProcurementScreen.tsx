import { useCallback, useId, useMemo, useRef, useState } from 'react';
import { ClipboardList, PackageCheck, RefreshCw, Replace, ScanSearch } from 'lucide-react';
import { changeReporter } from '../frame/changes';
import { failureText, type Failure } from '../frame/request';
import { useResourceList } from '../frame/useResourceList';
import { Banner, useBanner } from '../ui/Banner';
import { primaryButton, secondaryButton } from '../ui/controls';
import { DASH } from '../ui/cells';
import { DataTable } from '../ui/DataTable';
import { formatUkrainian } from '../ui/format';
import { ListStates } from '../ui/ListStates';
import { useMessageBox } from '../ui/MessageBox';
import { Panel } from '../ui/Panel';
import { SearchField } from '../ui/SearchField';
import { Spinner } from '../ui/Spinner';
import { confirmationQuestion, substitutionLines, type Allocation } from './allocation';
import type { ProcurementRequest } from '../records/procurement';
import { procurementRequests } from './procurementRequests';
import { REQUEST_COLUMNS } from './requestColumns';
import { RequestDetailsPanel } from './RequestDetailsPanel';
import { requestSearchIndex, searchRequests } from './requestSearch';
import { canSubstitute, statusLook } from './requestStatus';
import { SubstituteDialog, type OfferState } from './SubstituteDialog';

// The procurement section: purchase requests searched and selected, moved
// through their statuses, covered from stock, created by the shortage
// analysis, or covered by substitute materials in the dialog. Every
// successful change reads the list again; each action has its own busy flag,
// so different actions may run side by side.

/** A request of this section that got no answer says why after the plain error prefix. */
const NETWORK = 'Помилка: ';

const loadFailureText = (failure: Failure) => failureText({ fixed: 'Не вдалося завантажити заявки' }, failure, 'Помилка підключення: ');

type DialogState = { readonly requestId: number; readonly offer: OfferState } | null;

export default function ProcurementScreen() {
  const titleId = useId();
  const { askYesNo } = useMessageBox();
  const success = useBanner();
  const error = useBanner();
  const { showError } = error;
  // Why the list could not be read is told in the banner, and in the list's place until a load succeeds.
  const {
    records: requests,
    loaded,
    loading,
    failure,
    reload: load,
  } = useResourceList(procurementRequests.list, (failure) => showError(loadFailureText(failure)));
  const changes = changeReporter({ showSuccess: success.showSuccess, showError, reload: load, network: NETWORK });

  const [search, setSearch] = useState('');
  const [selectedId, setSelectedId] = useState<number | null>(null);
  const [covering, setCovering] = useState(false);
  const [analysing, setAnalysing] = useState(false);
  const [changingStatus, setChangingStatus] = useState(false);
  const [sending, setSending] = useState(false);
  const [dialog, setDialog] = useState<DialogState>(null);
  const [allocation, setAllocation] = useState<Allocation>(new Map());
  // Each opening of the dialog asks for its own offer; an answer for an
  // earlier opening is dropped.
  const offerTicket = useRef(0);

  const searchIndex = useMemo(() => requestSearchIndex(requests), [requests]);
  const shown = useMemo(() => searchRequests(requests, searchIndex, search), [requests, searchIndex, search]);
  const byId = useMemo(() => new Map(requests.map((request) => [request.Id, request])), [requests]);
  // The panel follows the full list, so a search that hides the row keeps it open.
  const selected = selectedId === null ? undefined : byId.get(selectedId);
  const dialogRequest = dialog ? byId.get(dialog.requestId) : undefined;

  const rowClassName = useCallback(
    (request: ProcurementRequest) =>
      request.Id === selectedId
        ? 'bg-blue-500/15 [&>td]:text-blue-500 [&>td:first-child]:shadow-[inset_4px_0_0_var(--color-blue-500)]'
        : statusLook(request.Status).row,
    [selectedId],
  );

  const coverFromStock = () =>
    void changes.send(procurementRequests.coverFromStock(), {
      refused: { fixed: 'Не вдалося виконати автоматичне покриття' },
      done: (count) => 'Аналіз залишків завершено! Покрито заявок: ' + count,
      busy: setCovering,
    });
  const analyseShortages = () =>
    void changes.send(procurementRequests.analyseShortages(), {
      refused: { fixed: 'Не вдалося виконати аналіз дефіциту' },
      done: (count) => 'Аналіз дефіциту завершено! Створено нових заявок: ' + count,
      busy: setAnalysing,
    });

  const setStatus = (request: ProcurementRequest, status: string) =>
    changes.send(procurementRequests.setStatus(request.Id, status), {
      refused: { fixed: 'Не вдалося оновити статус' },
      done: `Статус успішно змінено на "${status}"`,
      busy: setChangingStatus,
    });

  const openDialog = async (request: ProcurementRequest) => {
    const ticket = ++offerTicket.current;
    setDialog({ requestId: request.Id, offer: { kind: 'loading' } });
    setAllocation(new Map());
    const outcome = await procurementRequests.offer(request.Id);
    if (ticket !== offerTicket.current) return;
    if (outcome.kind !== 'ok') {
      showError(failureText({ fixed: 'Не вдалося завантажити варіанти заміни' }, outcome, NETWORK));
      setDialog(null);
      return;
    }
    setDialog({ requestId: request.Id, offer: { kind: 'shown', offer: outcome.data } });
  };

  const closeDialog = () => {
    offerTicket.current++;
    setDialog(null);
  };

  /** Resolves with the refusal, which the dialog shows over its allocation, or null. */
  const substitute = async (): Promise<string | null> => {
    if (!dialog || dialog.offer.kind !== 'shown' || !dialog.offer.offer) return null;
    const lines = substitutionLines(allocation);
    if (lines.length === 0) return 'Будь ласка, виділіть хоча б якусь кількість метрів для заміни';
    const question = confirmationQuestion(lines, dialog.offer.offer.OriginalMeters);
    if (question !== null && !(await askYesNo(question))) return null;
    return changes.attempt(procurementRequests.substitute(dialog.requestId, lines), {
      refused: 'Помилка заміни: ',
      done: 'Заміну успішно проведено!',
      then: () => {
        setDialog(null);
        setSelectedId(null);
      },
      busy: setSending,
    });
  };

  return (
    <div className="flex h-[calc(100vh-7rem)] min-h-[32rem] flex-col gap-4">
      <Panel className="flex flex-wrap items-center gap-3 p-4">
        <div className="mr-auto">
          <h2 id={titleId} className="text-xl font-bold text-slate-50">
            Заявки на закупівлю (Постачання)
          </h2>
          <p className="text-sm text-slate-400">Керування дефіцитом, закупівлями та підбором аналогічних матеріалів</p>
        </div>
        <div className="flex flex-wrap justify-end gap-2">
          <button type="button" className={secondaryButton} disabled={loading} onClick={load}>
            <RefreshCw size={16} className={loading ? 'animate-spin' : ''} aria-hidden="true" />
            Оновити
          </button>
          <button
            type="button"
            className={secondaryButton}
            disabled={!selected || !canSubstitute(selected.Status)}
            onClick={() => selected && void openDialog(selected)}
          >
            <Replace size={16} className="text-emerald-500" aria-hidden="true" />
            Підібрати заміну
          </button>
          <button type="button" className={secondaryButton} disabled={covering} onClick={coverFromStock}>
            {covering ? <Spinner size={16} /> : <PackageCheck size={16} className="text-blue-500" aria-hidden="true" />}
            Резерв матеріалів
          </button>
          <button type="button" className={primaryButton} disabled={analysing} onClick={analyseShortages}>
            {analysing ? <Spinner size={16} /> : <ScanSearch size={16} aria-hidden="true" />}
            Аналіз дефіциту
          </button>
        </div>
      </Panel>

      <div className="fixed top-20 right-6 z-40 flex w-96 max-w-[calc(100vw-3rem)] flex-col gap-2">
        <Banner banner={success} />
        <Banner banner={error} />
      </div>

      <div className="flex min-h-0 flex-1 gap-4">
        <Panel className={`flex min-h-0 min-w-0 flex-col overflow-hidden ${selected ? 'basis-3/4' : 'basis-full'}`}>
          <div className="flex flex-wrap items-center gap-3 border-b border-slate-800 p-3">
            {/* Room for the whole placeholder where the screen allows it. */}
            <div className="max-w-full [&_input]:w-[27rem] [&_input]:max-w-full">
              <SearchField value={search} onChange={setSearch} label="Пошук за замовленням, клієнтом чи матеріалом" wide />
            </div>
            <span className="ml-auto text-sm text-slate-400">
              Всього: <span className="font-semibold text-slate-200">{loaded ? formatUkrainian(shown.length) : DASH}</span>
            </span>
          </div>
          <ListStates
            loading={loading && requests.length === 0 ? 'Завантаження заявок...' : null}
            failure={!loaded && failure !== null ? loadFailureText(failure) : null}
            onRetry={load}
            empty={shown.length === 0 ? { text: 'Заявок не знайдено', icon: ClipboardList } : null}
          >
            <DataTable
              columns={REQUEST_COLUMNS}
              rows={shown}
              labelledBy={titleId}
              rowClassName={rowClassName}
              selected={(request) => request.Id === selectedId}
              onRowClick={(request) => setSelectedId((current) => (current === request.Id ? null : request.Id))}
            />
          </ListStates>
        </Panel>
        {selected && (
          <RequestDetailsPanel
            request={selected}
            changingStatus={changingStatus}
            onSetStatus={(status) => void setStatus(selected, status)}
            onClose={() => setSelectedId(null)}
          />
        )}
      </div>

      {dialog && (
        <SubstituteDialog
          materialName={dialogRequest?.MaterialName ?? ''}
          state={dialog.offer}
          allocation={allocation}
          onAllocate={setAllocation}
          sending={sending}
          onSend={substitute}
          onClose={closeDialog}
        />
      )}
    </div>
  );
}
