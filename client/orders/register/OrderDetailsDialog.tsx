import { useCallback, useEffect, useId, useState, type ReactNode } from 'react';
import { Check, ImageOff, PackageX } from 'lucide-react';
import { failureText } from '../../frame/request';
import type { ListOutcome } from '../../frame/resources/resourceRequests';
import { useResourceList } from '../../frame/useResourceList';
import { DASH } from '../../ui/cells';
import { primaryButton } from '../../ui/controls';
import { Detail } from '../../ui/Details';
import { Dialog, DialogHeader } from '../../ui/Dialog';
import { formatDate, formatMoney, formatTime, formatUkrainian } from '../../ui/format';
import { Spinner } from '../../ui/Spinner';
import type { CalculatedOrder } from './calculatedOrder';
import { hasMetres } from './orderColumns';
import type { ApprovalRole } from './orderRequests';
import { stageButtons, type StageAction } from './orderStages';
import { shortageLine, WAITING_FOR_MATERIALS, type Shortage } from './shortages';
import { StatusBadge } from './StatusBadge';

// One order's details: figures, the three approvals, the stored calculation
// description, the workflow buttons, dates and people, and the mockup. The
// register does the requests; this only draws the order it is given.

export interface OrderDetailsDialogProps {
  readonly order: CalculatedOrder;
  /** Reads the mockup's picture source; null when there is none. */
  readonly loadMockup: (id: number, signal: AbortSignal) => Promise<string | null>;
  /** Reads what an order waiting for materials lacks. */
  readonly loadShortages: (orderNumber: string) => Promise<ListOutcome<Shortage>>;
  readonly onApprove: (role: ApprovalRole) => void;
  readonly onStage: (action: StageAction) => void;
  readonly onClose: () => void;
}

type Mockup = { readonly id: number; readonly source: string | null };

export function OrderDetailsDialog({ order, loadMockup, loadShortages, onApprove, onStage, onClose }: OrderDetailsDialogProps) {
  // The mockup belongs to the order it was read for: another order shows the
  // spinner until its own arrives, and a late answer for the previous one is dropped.
  const [mockup, setMockup] = useState<Mockup | null>(null);
  const { id } = order;
  useEffect(() => {
    const controller = new AbortController();
    void loadMockup(id, controller.signal).then((source) => {
      if (!controller.signal.aborted) setMockup({ id, source });
    });
    return () => controller.abort();
  }, [id, loadMockup]);
  const mockupOfOrder = mockup?.id === id ? mockup : null;

  const created = formatDate(order.orderDate);
  return (
    <Dialog onClose={onClose} width="4xl">
      <DialogHeader
        title={order.orderNumber}
        onClose={onClose}
        aside={<StatusBadge status={order.orderStatus} />}
        subtitle={`${order.clientName} — ${order.orderName}`}
      />

      <div className="grid gap-6 p-6 lg:grid-cols-3">
        <div className="space-y-6 lg:col-span-2">
          <dl className="grid gap-3 sm:grid-cols-3">
            <Detail term="Наклад (Тираж)" figure>
              {formatUkrainian(order.quantity)} шт.
            </Detail>
            <Detail term="Оціночний метраж" figure>
              {hasMetres(order) ? `${formatUkrainian(order.estimatedPrintMeters)} пог.м` : DASH}
            </Detail>
            <Detail term="Фінальна вартість" figure>
              {formatMoney(order.finalPrice)} грн
            </Detail>
          </dl>

          <Section title="Статус погоджень технологічного ланцюжка">
            <div className="grid gap-3 sm:grid-cols-3">
              <Approval title="1. Дизайнер (Макет)" approved={order.isPrepressApproved} done="Затверджено макет" waiting="Очікує макет" />
              <Approval
                title="2. Технолог"
                approved={order.isTechApproved}
                done="Затверджено тех."
                waiting="Очікує тех."
                onApprove={() => onApprove('tech')}
              />
              <Approval
                title="3. Фінансовий дир."
                approved={order.isFinApproved}
                done="Схвалено оплату"
                waiting="Очікує оплату"
                onApprove={() => onApprove('fin')}
              />
            </div>
          </Section>

          <Section title="Технологічний опис розрахунку">
            {order.orderDetailsText ? (
              <pre
                role="region"
                aria-label="Технологічний опис розрахунку"
                tabIndex={0}
                className="theme-fade max-h-72 overflow-auto whitespace-pre-wrap rounded-xl border border-slate-800 bg-slate-950 p-4 font-mono text-xs leading-relaxed text-slate-300"
              >
                {order.orderDetailsText}
              </pre>
            ) : (
              <p className="text-sm text-slate-500">Опис розрахунку відсутній.</p>
            )}
          </Section>

          <Section title="Керування етапами виробництва">
            <div className="flex flex-wrap gap-2">
              {stageButtons(order.orderStatus).map(({ label, action }) => (
                <button
                  key={label}
                  type="button"
                  onClick={() => onStage(action)}
                  className={action.kind === 'status' && action.status === 'Відхилено' ? rejectButton : primaryButton}
                >
                  {label}
                </button>
              ))}
            </div>
            {order.orderStatus === WAITING_FOR_MATERIALS && (
              <OrderShortages key={order.orderNumber} orderNumber={order.orderNumber} load={loadShortages} />
            )}
          </Section>
        </div>

        <aside className="space-y-6">
          <dl className="theme-fade space-y-4 rounded-xl border border-slate-800 bg-slate-950/60 p-4">
            <Detail term="Дата створення">{created ? `${created} ${formatTime(order.orderDate)}` : DASH}</Detail>
            <Detail term="Бажана дата відвантаження">{formatDate(order.desiredShipDate) || 'Не вказано'}</Detail>
            <Detail term="Менеджер замовлення">{order.manager || 'Адміністратор'}</Detail>
            {order.printMachine && <Detail term="Верстат для друку">{order.printMachine}</Detail>}
          </dl>

          <Section title="Візуальний макет етикетки">
            <div className="theme-fade flex min-h-48 items-center justify-center overflow-hidden rounded-xl border border-slate-800 bg-slate-950/60 p-3">
              {!mockupOfOrder ? (
                <span role="status" aria-label="Завантаження макета" className="text-blue-500">
                  <Spinner size={28} />
                </span>
              ) : mockupOfOrder.source ? (
                <img src={mockupOfOrder.source} alt="Макет" className="max-h-80 max-w-full rounded-lg object-contain" />
              ) : (
                <p className="flex flex-col items-center gap-2 text-sm text-slate-500">
                  <ImageOff size={28} aria-hidden="true" />
                  Макет не завантажено
                </p>
              )}
            </div>
          </Section>
        </aside>
      </div>
    </Dialog>
  );
}

/** Which materials the order waits for and how much of each, read when its status says it waits. */
function OrderShortages({ orderNumber, load }: { orderNumber: string; load: OrderDetailsDialogProps['loadShortages'] }) {
  const readShortages = useCallback(() => load(orderNumber), [load, orderNumber]);
  const { records: shortages, loading, failure } = useResourceList(readShortages);

  return (
    <div role="status" className="theme-fade mt-3 rounded-xl border border-amber-500/40 bg-amber-500/10 p-3 text-sm">
      <p className="flex items-center gap-2 font-semibold text-amber-700 dark:text-amber-400">
        <PackageX size={16} aria-hidden="true" />
        Не вистачає матеріалів:
      </p>
      {loading ? (
        <p className="mt-2 text-slate-400">Отримання заявок на закупівлю...</p>
      ) : failure ? (
        <p className="mt-2 text-rose-500">{failureText('Не вдалося отримати заявки на закупівлю: ', failure)}</p>
      ) : shortages.length === 0 ? (
        <p className="mt-2 text-slate-400">Відкритих заявок на закупівлю для цього замовлення немає.</p>
      ) : (
        <ul className="mt-2 list-disc space-y-1 pl-5 text-slate-200">
          {shortages.map((shortage) => (
            <li key={shortage.material}>{shortageLine(shortage)}</li>
          ))}
        </ul>
      )}
    </div>
  );
}

const rejectButton =
  'inline-flex items-center justify-center gap-2 rounded-xl border border-rose-500/40 px-5 py-2 text-sm font-bold text-rose-500 transition-colors hover:bg-rose-500/10 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-rose-500';

function Section({ title, children }: { title: string; children: ReactNode }) {
  const headingId = useId();
  return (
    <section aria-labelledby={headingId}>
      <h3 id={headingId} className="mb-3 text-xs font-bold uppercase tracking-wide text-slate-400">
        {title}
      </h3>
      {children}
    </section>
  );
}

function Approval({
  title,
  approved,
  done,
  waiting,
  onApprove,
}: {
  title: string;
  approved: boolean;
  done: string;
  waiting: string;
  onApprove?: () => void;
}) {
  return (
    <div
      role="group"
      aria-label={title}
      className={`theme-fade flex flex-col gap-2 rounded-xl border p-3 ${
        approved ? 'border-emerald-500/40 bg-emerald-500/10' : 'border-slate-800 bg-slate-950/60'
      }`}
    >
      <span className="text-sm font-semibold text-slate-100">{title}</span>
      <span className={`flex items-center gap-1.5 text-xs font-semibold ${approved ? 'text-emerald-500' : 'text-slate-500'}`}>
        {approved && <Check size={14} aria-hidden="true" />}
        {approved ? done : waiting}
      </span>
      {!approved && onApprove && (
        <button type="button" onClick={onApprove} className={`${primaryButton} mt-auto px-3 py-1.5 text-xs`}>
          Схвалити
        </button>
      )}
    </div>
  );
}
