import { useId } from 'react';
import { Plus, X } from 'lucide-react';
import { rowButton, secondaryButton } from '../../ui/controls';
import { IconButton } from '../../ui/IconButton';
import { NumberInput } from '../../ui/NumberInput';
import type { RollGroup } from './receiptForm';

// The rolls a receipt brings, in groups of equal rolls: "N rolls of size S".
// Each group's line tells what the group comes to.

export function RollGroups(props: {
  groups: readonly RollGroup[];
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
          <li key={index} className="flex items-start gap-2 text-sm text-slate-300">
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
