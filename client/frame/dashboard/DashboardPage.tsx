import { useState } from 'react';
import { Panel } from '../../ui/Panel';
import { KEY_FIGURES, MACHINES, type Accent, type GanttOrder, type KeyFigure, type MachineStatus } from './dashboardData';
import { OrderDetailsDialog } from './OrderDetailsDialog';
import { ProductionGantt } from './ProductionGantt';

// The shift overview. Everything here is fixed in the client, so the page
// looks the same whatever the back-end holds, reachable or not.
export default function DashboardPage() {
  const [openOrder, setOpenOrder] = useState<GanttOrder | null>(null);
  return (
    <div className="space-y-6">
      <div className="grid grid-cols-1 gap-5 sm:grid-cols-2 lg:grid-cols-4">
        {KEY_FIGURES.map((figure) => (
          <KeyFigureCard key={figure.title} figure={figure} />
        ))}
      </div>

      <Panel className="p-6" aria-labelledby="machines-heading">
        <h2 id="machines-heading" className="mb-4 text-lg font-bold text-slate-50">
          Статус обладнання в реальному часі
        </h2>
        <div className="grid grid-cols-1 gap-4 md:grid-cols-3">
          {MACHINES.map((machine) => (
            <MachineCard key={machine.name} machine={machine} />
          ))}
        </div>
      </Panel>

      <ProductionGantt onOpenOrder={setOpenOrder} />
      {openOrder && <OrderDetailsDialog order={openOrder} onClose={() => setOpenOrder(null)} />}
    </div>
  );
}

const ACCENT_TILES: Record<Accent, string> = {
  emerald: 'bg-emerald-500/15 text-emerald-500',
  blue: 'bg-blue-500/15 text-blue-500',
  indigo: 'bg-indigo-500/15 text-indigo-500',
  fuchsia: 'bg-fuchsia-500/15 text-fuchsia-500',
  amber: 'bg-amber-500/15 text-amber-500',
};

function KeyFigureCard({ figure }: { figure: KeyFigure }) {
  const Icon = figure.icon;
  return (
    <Panel className="p-5">
      <div className="flex items-start justify-between gap-3">
        {/* At 1024 px a card is narrow: a long word of the title breaks rather than run under the icon. */}
        <h3 className="min-w-0 text-xs font-bold tracking-wide [overflow-wrap:anywhere] text-slate-500 uppercase">{figure.title}</h3>
        <div className={`flex h-9 w-9 shrink-0 items-center justify-center rounded-xl xl:h-11 xl:w-11 ${ACCENT_TILES[figure.accent]}`}>
          <Icon size={20} aria-hidden="true" />
        </div>
      </div>
      <p className="mb-3 whitespace-nowrap text-xl font-bold text-slate-50 lg:text-lg xl:text-2xl">{figure.value}</p>
      <span
        className={`inline-block rounded-md px-2 py-0.5 text-xs font-semibold ${
          figure.kind === 'positive' ? 'bg-emerald-500/15 text-emerald-500' : 'bg-slate-800 text-slate-400'
        }`}
      >
        {figure.change}
      </span>
    </Panel>
  );
}

const STATUS_PILLS: Record<MachineStatus['colour'], { pill: string; dot: string }> = {
  amber: { pill: 'bg-amber-500/15 text-amber-500', dot: 'bg-amber-500' },
  emerald: { pill: 'bg-emerald-500/15 text-emerald-500', dot: 'bg-emerald-500' },
  blue: { pill: 'bg-blue-500/15 text-blue-500', dot: 'bg-blue-500' },
};

function MachineCard({ machine }: { machine: MachineStatus }) {
  const colours = STATUS_PILLS[machine.colour];
  return (
    <div className="theme-fade rounded-xl border border-slate-800 bg-slate-950/40 p-4">
      <div className="mb-3 flex flex-wrap items-center justify-between gap-2">
        <h3 className="font-extrabold text-slate-50">{machine.name}</h3>
        <span className={`flex items-center gap-1.5 rounded-full px-2.5 py-1 text-xs font-semibold ${colours.pill}`}>
          <span className={`h-1.5 w-1.5 rounded-full ${colours.dot}`} aria-hidden="true" />
          {machine.status}
        </span>
      </div>
      <dl className="space-y-1 text-sm">
        <div className="flex justify-between gap-2">
          <dt className="text-slate-500">Оператор:</dt>
          <dd className="text-right text-slate-200">{machine.operator}</dd>
        </div>
        <div className="flex justify-between gap-2">
          <dt className="text-slate-500">Швидкість роботи:</dt>
          <dd className="whitespace-nowrap font-mono text-slate-200">{machine.speed}</dd>
        </div>
      </dl>
      <div className="mt-3 border-t border-slate-800 pt-3">
        <p className="text-xs font-semibold uppercase tracking-wide text-slate-500">Поточне завдання</p>
        <p className="truncate text-sm text-slate-200" title={machine.currentJob}>
          {machine.currentJob}
        </p>
      </div>
    </div>
  );
}
