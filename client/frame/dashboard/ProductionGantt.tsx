import { Panel } from '../../ui/Panel';
import { GANTT_ROWS, type GanttOrder } from './dashboardData';
import { COLUMN_LABELS, NOW_MARKER_HOUR, percent, placeOnTimeline } from './timeline';

const MACHINE_COLUMN_PX = 192;
// The timeline's share of the chart's width; orders and the marker are placed on it.
const onTimeline = (fraction: number) => `calc(${MACHINE_COLUMN_PX}px + (100% - ${MACHINE_COLUMN_PX}px) * ${fraction})`;

export function ProductionGantt({ onOpenOrder }: { onOpenOrder: (order: GanttOrder) => void }) {
  const marker = placeOnTimeline(NOW_MARKER_HOUR, NOW_MARKER_HOUR).left;
  return (
    <Panel className="p-6" aria-labelledby="gantt-heading">
      <div className="mb-5 flex flex-wrap items-end justify-between gap-4">
        <div>
          <h2 id="gantt-heading" className="text-lg font-bold text-slate-50">
            Процес виробництва (Діаграма Ганта)
          </h2>
          <p className="text-sm text-slate-400">Поточний запуск замовлень по верстатах на поточну зміну</p>
        </div>
        <div className="flex items-center gap-4 text-xs font-medium text-slate-400">
          <span className="flex items-center gap-2">
            <span className="h-3 w-3 rounded-full bg-gradient-to-r from-fuchsia-500 to-pink-500" aria-hidden="true" />
            Виконується
          </span>
          <span className="flex items-center gap-2">
            <span className="h-3 w-3 rounded-full bg-violet-500/30 ring-2 ring-violet-500" aria-hidden="true" />
            Черга
          </span>
        </div>
      </div>

      {/* Only the chart scrolls sideways when the panel is narrower than it. */}
      <div className="overflow-x-auto" data-testid="gantt-scroller">
        <div className="relative min-w-[1000px] select-none">
          <div className="flex border-b border-slate-800 pb-2 text-xs text-slate-500">
            <div className="shrink-0 font-semibold uppercase tracking-wide" style={{ width: MACHINE_COLUMN_PX }}>
              Верстат
            </div>
            <div className="grid grow grid-cols-14 font-mono">
              {COLUMN_LABELS.map((label) => (
                <span key={label}>{label}</span>
              ))}
            </div>
          </div>

          <div className="relative">
            {GANTT_ROWS.map((row) => (
              <div key={row.id} className="flex h-20 border-b border-slate-800/70 last:border-b-0">
                <div className="flex shrink-0 items-center font-bold text-slate-200" style={{ width: MACHINE_COLUMN_PX }}>
                  {row.name}
                </div>
                <div className="relative grow">
                  <div className="absolute inset-0 grid grid-cols-14" aria-hidden="true">
                    {COLUMN_LABELS.map((label) => (
                      <span key={label} className="border-l border-slate-800/70" />
                    ))}
                  </div>
                  {row.orders.map((order) => (
                    <OrderBar key={order.id} order={order} onOpen={() => onOpenOrder(order)} />
                  ))}
                </div>
              </div>
            ))}

            <div
              className="pointer-events-none absolute bottom-0 top-0 w-0.5 -translate-x-1/2 bg-red-500"
              style={{ left: onTimeline(marker) }}
              data-testid="now-marker"
              aria-hidden="true"
            >
              <span className="absolute -top-1.5 left-1/2 h-3 w-3 -translate-x-1/2 rounded-full bg-red-500 ring-4 ring-red-500/30" />
            </div>
          </div>
        </div>
      </div>
    </Panel>
  );
}

function OrderBar({ order, onOpen }: { order: GanttOrder; onOpen: () => void }) {
  const { left, width } = placeOnTimeline(order.startHour, order.endHour);
  const look =
    order.status === 'running'
      ? 'bg-gradient-to-r from-fuchsia-600 to-pink-500 text-white ring-2 ring-fuchsia-400/60'
      : 'border border-violet-500/60 bg-gradient-to-r from-violet-500/20 to-purple-500/20 text-purple-500 transition-transform hover:scale-[1.03]';
  return (
    <button
      type="button"
      onClick={onOpen}
      className={`absolute inset-y-3 flex flex-col justify-center overflow-hidden rounded-lg px-2 text-left text-[11px] leading-tight shadow-sm ${look}`}
      style={{ left: percent(left), width: percent(width) }}
    >
      <span className="truncate font-mono">
        {order.startTime} - {order.endTime}
      </span>
      <span className="truncate font-bold">
        {order.orderNumber} - {order.customer}
      </span>
      <span className="truncate opacity-90">
        Тираж: {order.quantity} | {order.metres}
      </span>
    </button>
  );
}
