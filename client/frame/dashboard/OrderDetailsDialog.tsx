import type { ReactNode } from 'react';
import { Check, Clock, ExternalLink, Printer } from 'lucide-react';
import { Dialog, DialogTitle } from '../../ui/Dialog';
import { useMessageBox } from '../../ui/MessageBox';
import type { GanttOrder } from './dashboardData';

export function OrderDetailsDialog({ order, onClose }: { order: GanttOrder; onClose: () => void }) {
  const { showMessage } = useMessageBox();
  return (
    <Dialog onClose={onClose} width="lg">
      <div className="flex items-start justify-between gap-4 border-b border-slate-800 p-6">
        <div>
          <span className="mb-2 inline-block rounded-md bg-blue-500/15 px-2 py-0.5 text-xs font-semibold text-blue-500">
            Деталі замовлення
          </span>
          <DialogTitle className="font-mono text-xl font-bold text-slate-50">{order.orderNumber}</DialogTitle>
        </div>
        <button
          type="button"
          onClick={onClose}
          className="theme-fade rounded-xl border border-slate-700 px-4 py-2 text-sm font-semibold text-slate-300 hover:bg-slate-800"
        >
          Закрити
        </button>
      </div>

      <div className="space-y-5 p-6">
        <dl className="grid grid-cols-2 gap-4">
          <Detail term="Клієнт">{order.customer}</Detail>
          <Detail term="Виріб">{order.product}</Detail>
          <Detail term="Запланований час">
            <span className="flex items-center gap-1.5">
              <Clock size={14} className="text-slate-500" aria-hidden="true" />
              {order.startTime} — {order.endTime}
            </span>
          </Detail>
          <Detail term="Швидкість друку">{order.speed}</Detail>
          <Detail term="Тираж (шт)">
            <span className="font-mono text-blue-500">{order.quantity}</span>
          </Detail>
          <Detail term="Метраж (пог. м)">
            <span className="font-mono text-blue-500">{order.metres}</span>
          </Detail>
        </dl>
        <dl className="border-t border-slate-800 pt-4">
          <Detail term="Матеріали">{order.materials}</Detail>
        </dl>
        <div className="flex items-end justify-between gap-4 border-t border-slate-800 pt-4">
          <dl>
            <Detail term="Оператор зміни">{order.operator}</Detail>
          </dl>
          <span className="flex items-center gap-1.5 rounded-full bg-emerald-500/15 px-3 py-1 text-xs font-semibold text-emerald-500">
            <Check size={14} aria-hidden="true" />
            Макет погоджено
          </span>
        </div>
      </div>

      <div className="flex justify-end gap-3 border-t border-slate-800 p-6">
        <button
          type="button"
          onClick={() => void showMessage('Друк етикетки/карти замовлення...')}
          className="theme-fade flex items-center gap-2 rounded-xl border border-slate-700 px-4 py-2 text-sm font-semibold text-slate-300 hover:bg-slate-800"
        >
          <Printer size={16} aria-hidden="true" />
          Друк карти
        </button>
        <button
          type="button"
          onClick={() => void showMessage('Перехід до препресу для макета ' + order.orderNumber)}
          className="flex items-center gap-2 rounded-xl bg-blue-600 px-4 py-2 text-sm font-semibold text-white hover:bg-blue-500"
        >
          <ExternalLink size={16} aria-hidden="true" />
          Переглянути макет
        </button>
      </div>
    </Dialog>
  );
}

function Detail({ term, children }: { term: string; children: ReactNode }) {
  return (
    <div>
      <dt className="mb-1 text-xs font-semibold uppercase tracking-wide text-slate-500">{term}</dt>
      <dd className="text-sm text-slate-100">{children}</dd>
    </div>
  );
}
