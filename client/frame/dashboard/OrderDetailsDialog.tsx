import { Check, Clock, ExternalLink, Printer } from 'lucide-react';
import { primaryButton, secondaryButton } from '../../ui/controls';
import { Detail } from '../../ui/Details';
import { Dialog, DialogFooter, DialogHeader } from '../../ui/Dialog';
import { useMessageBox } from '../../ui/MessageBox';
import type { GanttOrder } from './dashboardData';

export function OrderDetailsDialog({ order, onClose }: { order: GanttOrder; onClose: () => void }) {
  const { showMessage } = useMessageBox();
  return (
    <Dialog onClose={onClose} width="lg">
      <DialogHeader
        title={order.orderNumber}
        onClose={onClose}
        closeWorded
        kicker={
          <span className="mb-2 inline-block rounded-md bg-blue-500/15 px-2 py-0.5 text-xs font-semibold text-blue-500">
            Деталі замовлення
          </span>
        }
      />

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

      <DialogFooter>
        <button type="button" onClick={() => void showMessage('Друк етикетки/карти замовлення...')} className={secondaryButton}>
          <Printer size={16} aria-hidden="true" />
          Друк карти
        </button>
        <button
          type="button"
          onClick={() => void showMessage('Перехід до препресу для макета ' + order.orderNumber)}
          className={primaryButton}
        >
          <ExternalLink size={16} aria-hidden="true" />
          Переглянути макет
        </button>
      </DialogFooter>
    </Dialog>
  );
}
