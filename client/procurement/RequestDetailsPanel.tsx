import { X } from 'lucide-react';
import { secondaryButton, iconButton } from '../ui/controls';
import { textOrDash } from '../ui/cells';
import { Detail } from '../ui/Details';
import { IconButton } from '../ui/IconButton';
import { Panel } from '../ui/Panel';
import type { ProcurementRequest } from '../records/procurement';
import { quantityText } from './requestColumns';
import { SETTABLE_STATUSES } from './requestStatus';
import { StatusBadge } from './StatusBadge';

// The selected request beside the table, with the buttons that move it to
// another status. All four wait while a change is being sent.

export interface RequestDetailsPanelProps {
  readonly request: ProcurementRequest;
  readonly changingStatus: boolean;
  readonly onSetStatus: (status: string) => void;
  readonly onClose: () => void;
}

export function RequestDetailsPanel({ request, changingStatus, onSetStatus, onClose }: RequestDetailsPanelProps) {
  return (
    <Panel className="flex min-h-0 min-w-[15rem] basis-1/4 flex-col overflow-y-auto" aria-label="Деталі заявки">
      <div className="flex items-center justify-between gap-2 border-b border-slate-800 px-4 py-3">
        <h3 className="text-base font-bold text-slate-50">Деталі заявки #{request.Id}</h3>
        <IconButton label="Закрити" className={iconButton} onClick={onClose}>
          <X size={18} aria-hidden="true" />
        </IconButton>
      </div>
      <dl className="flex flex-col gap-2.5 p-4 break-words">
        <Detail term="Матеріал">{request.MaterialName}</Detail>
        <Detail term="Клієнт">{textOrDash(request.ClientName)}</Detail>
        <Detail term="Номер замовлення">{textOrDash(request.OrderNumber)}</Detail>
        <Detail term="Замовлення">{textOrDash(request.OrderName)}</Detail>
        <Detail term="Замовити">{quantityText(request)}</Detail>
        <Detail term="Поточний статус">
          <StatusBadge status={request.Status} />
        </Detail>
        {request.Notes ? (
          <Detail term="Примітки">
            <span className="whitespace-pre-wrap">{request.Notes}</span>
          </Detail>
        ) : null}
      </dl>
      <div className="mt-auto border-t border-slate-800 px-4 py-3">
        <h4 className="mb-2 text-xs font-semibold tracking-wide text-slate-500 uppercase">Змінити статус заявки</h4>
        <div className="flex flex-col gap-2">
          {SETTABLE_STATUSES.map((status) => (
            <button
              key={status}
              type="button"
              className={`${secondaryButton} justify-start px-3 py-1.5 text-left text-xs`}
              disabled={changingStatus}
              onClick={() => onSetStatus(status)}
            >
              Позначити як "{status}"
            </button>
          ))}
        </div>
      </div>
    </Panel>
  );
}
