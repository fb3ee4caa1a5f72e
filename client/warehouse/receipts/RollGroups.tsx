import { useId } from 'react';
import { Plus, X } from 'lucide-react';
import { inputClass, rowButton, secondaryButton } from '../../ui/controls';
import { IconButton } from '../../ui/IconButton';
import { NumberInput } from '../../ui/NumberInput';
import type { Rack } from '../wmsRecords';
import type { RollGroup } from './receiptForm';

// The rolls a receipt brings, in groups of equal rolls: "N rolls of size S".
// Each group's line tells what the group comes to, and where its rolls go at
// once when a location is chosen.

export function RollGroups(props: {
  groups: readonly RollGroup[];
  racks: readonly Rack[];
  hintOf: (group: RollGroup) => string;
  onEdit: (index: number, patch: Partial<RollGroup>) => void;
  onAdd: () => void;
  onRemove: (index: number) => void;
}) {
  const { groups } = props;
  const titleId = useId();
  return (
    <div role="group" aria-labelledby={titleId} className="rounded-xl border border-blue-500/30 bg-blue-500/5 p-4">
      <div className="mb-3 flex items-center justify-between gap-3">
        <h3 id={titleId} className="text-sm font-bold text-slate-100">
          Розподіл по рулонах
        </h3>
        <button type="button" className={secondaryButton} onClick={props.onAdd}>
          <Plus size={16} aria-hidden="true" />
          Додати групу
        </button>
      </div>
      <ol className="max-h-40 space-y-2 overflow-y-auto pr-1">
        {groups.map((group, index) => (
          <li key={index} className="flex flex-wrap items-start gap-2 text-sm text-slate-300">
            <NumberInput
              aria-label={`Кількість рулонів, група ${index + 1}`}
              placeholder="Кільк. рулонів"
              rules={{ required: true, whole: true, min: 1 }}
              text={group.count}
              onText={(count) => props.onEdit(index, { count })}
              className="w-32 shrink-0"
            />
            <span className="shrink-0 pt-2">рул. по</span>
            <NumberInput
              aria-label={`Розмір рулону, група ${index + 1}`}
              placeholder="Розмір"
              rules={{ required: true, min: 0.001 }}
              text={group.size}
              onText={(size) => props.onEdit(index, { size })}
              className="w-36 shrink-0"
            />
            <span className="min-w-0 flex-1 truncate pt-2 text-slate-400">{props.hintOf(group)}</span>
            <label className="flex shrink-0 items-center gap-2">
              Розмістити одразу
              <select
                aria-label={`Розмістити одразу, група ${index + 1}`}
                className={`${inputClass} w-40`}
                value={group.rackId ?? ''}
                onChange={(event) => props.onEdit(index, { rackId: event.target.value })}
              >
                <option value="">Не розміщувати</option>
                {props.racks.map((rack) => (
                  <option key={rack.Id} value={String(rack.Id)}>
                    {rack.Name}
                  </option>
                ))}
              </select>
            </label>
            {groups.length > 1 && (
              <IconButton label="Видалити групу" className={rowButton('text-rose-500')} onClick={() => props.onRemove(index)}>
                <X size={16} aria-hidden="true" />
              </IconButton>
            )}
          </li>
        ))}
      </ol>
    </div>
  );
}
