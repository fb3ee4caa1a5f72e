import { useId } from 'react';
import { Banner, useBanner } from '../ui/Banner';
import { DataTable, type Column } from '../ui/DataTable';
import { inputClass, primaryButton, secondaryButton } from '../ui/controls';
import { Detail } from '../ui/Details';
import { Dialog, DialogFooter, DialogHeader } from '../ui/Dialog';
import { formatMoney, formatUkrainian } from '../ui/format';
import { ListLoading } from '../ui/ListStates';
import { NumberValueInput } from '../ui/NumberInput';
import { Spinner } from '../ui/Spinner';
import { allocatedMetres, autoPick, quickButton, substitutionTotals, type Allocation, type Tone } from './allocation';
import type { SubstituteCandidate, SubstituteOffer } from '../records/procurement';

// Covering a request with free metres of wider rolls: the user types the
// metres per material, or lets the automatic pick take whole small
// remainders and completes the rest with a row's quick button. The totals
// show the shortfall or excess and what the substitute costs over the
// requested material.

export type OfferState = { readonly kind: 'loading' } | { readonly kind: 'shown'; readonly offer: SubstituteOffer | null };

export interface SubstituteDialogProps {
  readonly materialName: string;
  readonly state: OfferState;
  readonly allocation: Allocation;
  readonly onAllocate: (allocation: Allocation) => void;
  readonly sending: boolean;
  /** Resolves with the refusal to show over the allocation, or null. */
  readonly onSend: () => Promise<string | null>;
  readonly onClose: () => void;
}

const TONES: Readonly<Record<Tone, string>> = { green: 'text-emerald-500', amber: 'text-amber-500', red: 'text-rose-500' };

export function SubstituteDialog({ materialName, state, allocation, onAllocate, sending, onSend, onClose }: SubstituteDialogProps) {
  const banner = useBanner();
  const send = async () => {
    const refusal = await onSend();
    if (refusal) banner.showError(refusal);
  };
  const offer = state.kind === 'shown' ? state.offer : null;
  const nothingAllocated = allocatedMetres(allocation) <= 0;
  return (
    // Every keystroke repaints the totals: no blur to redraw under the dialog.
    <Dialog onClose={onClose} width="4xl" blurVeil={false}>
      <DialogHeader
        title="Підбір сумісних замін (Ширші рулони)"
        subtitle="Виділення вільного метражу з ширших рулонів для заміни"
        onClose={onClose}
      />
      <Banner banner={banner} className="mx-6 mt-4" />
      {state.kind === 'loading' ? (
        <ListLoading text="Пошук сумісних рулонів на складі..." />
      ) : offer === null ? (
        <p className="py-16 text-center text-slate-400">Не вдалося завантажити дані заміни</p>
      ) : (
        <OfferBody materialName={materialName} offer={offer} allocation={allocation} onAllocate={onAllocate} />
      )}
      <DialogFooter>
        <button type="button" className={secondaryButton} onClick={onClose}>
          Скасувати
        </button>
        <button
          type="button"
          className={primaryButton}
          disabled={offer === null || nothingAllocated || sending}
          onClick={() => void send()}
        >
          {sending && <Spinner size={16} />}
          Провести заміну
        </button>
      </DialogFooter>
    </Dialog>
  );
}

interface OfferBodyProps {
  readonly materialName: string;
  readonly offer: SubstituteOffer;
  readonly allocation: Allocation;
  readonly onAllocate: (allocation: Allocation) => void;
}

function OfferBody({ materialName, offer, allocation, onAllocate }: OfferBodyProps) {
  const candidatesId = useId();
  const allocate = (materialId: number, metres: number) => {
    const next = new Map(allocation);
    next.set(materialId, metres);
    onAllocate(next);
  };
  const totals = substitutionTotals(offer, allocation);
  const anyAllocated = [...allocation.values()].some((metres) => metres > 0);
  const hasCandidates = offer.Candidates.length > 0;

  return (
    <div className="flex flex-col gap-5 px-6 py-5">
      <dl className="grid gap-3 sm:grid-cols-2 lg:grid-cols-4">
        <Detail term="Початковий матеріал" figure>
          <span className="font-sans text-base break-words">{materialName}</span>
        </Detail>
        <Detail term="Необхідна ширина" figure>
          {formatUkrainian(offer.OriginalWidth)} мм
        </Detail>
        <Detail term="Необхідно" figure>
          {formatUkrainian(offer.OriginalMeters)} м.п.
        </Detail>
        <Detail term="Вартість оригінального" figure>
          {formatMoney(offer.OriginalCost)} ₴
        </Detail>
      </dl>

      <div className="flex flex-wrap items-center gap-2">
        <h3 id={candidatesId} className="mr-auto text-sm font-bold text-slate-200">
          Сумісні матеріали на складі (ширші або аналогічні)
        </h3>
        {hasCandidates && (
          <button type="button" className={`${secondaryButton} px-3 py-1.5`} onClick={() => onAllocate(autoPick(offer))}>
            🤖 Авто-підбір залишків
          </button>
        )}
        {anyAllocated && (
          <button type="button" className={`${secondaryButton} px-3 py-1.5`} onClick={() => onAllocate(new Map())}>
            Очистити
          </button>
        )}
      </div>

      {hasCandidates ? (
        <DataTable
          columns={candidateColumns(allocation, offer.OriginalMeters, allocate)}
          rows={offer.Candidates}
          labelledBy={candidatesId}
          fit
          rowClassName={(candidate) => (allocatedTo(candidate, allocation) > 0 ? 'bg-blue-500/5' : '')}
        />
      ) : (
        <p className="rounded-xl border border-dashed border-slate-700 py-8 text-center text-slate-400">
          На складі немає ширших вільних рулонів цього типу
        </p>
      )}

      <dl className="theme-fade grid gap-3 rounded-xl border border-slate-800 bg-slate-950/60 p-4 text-sm sm:grid-cols-3 lg:grid-cols-5">
        <Total term="Необхідно">{totals.needed}</Total>
        <Total term="Виділено замін" tone={totals.allocated.tone}>
          {totals.allocated.text}
        </Total>
        <Total term="Різниця" tone={totals.difference.tone}>
          {totals.difference.text}
        </Total>
        <Total term="Вартість донора">{totals.donorCost}</Total>
        <Total term="Переплата" tone={totals.overpay.tone}>
          {totals.overpay.text}
        </Total>
      </dl>
      {totals.remaining !== null && <p className="text-sm text-amber-500">Залишилось розподілити {totals.remaining} м.п.</p>}
    </div>
  );
}

function Total({ term, tone, children }: { term: string; tone?: Tone; children: string }) {
  return (
    <div>
      <dt className="text-xs font-semibold tracking-wide text-slate-500 uppercase">{term}</dt>
      <dd className={`font-mono font-bold whitespace-nowrap ${tone ? TONES[tone] : 'text-slate-100'}`}>{children}</dd>
    </div>
  );
}

const QUICK_LOOKS = {
  Доповнити: { filled: 'bg-emerald-600 text-white border-emerald-600', pale: 'bg-emerald-500/10 text-emerald-500 border-emerald-500/30' },
  Вся: { filled: 'bg-blue-600 text-white border-blue-600', pale: 'bg-blue-500/10 text-blue-500 border-blue-500/30' },
} as const;

function allocatedTo(candidate: SubstituteCandidate, allocation: Allocation): number {
  return candidate.MaterialId === null ? 0 : (allocation.get(candidate.MaterialId) ?? 0);
}

function candidateColumns(
  allocation: Allocation,
  originalMeters: number,
  onAllocate: (materialId: number, metres: number) => void,
): readonly Column<SubstituteCandidate>[] {
  return [
    { header: 'Назва матеріалу', cell: (candidate) => candidate.MaterialName },
    { header: 'Ширина (мм)', cell: (candidate) => formatUkrainian(candidate.Width), className: 'font-mono' },
    {
      header: 'Вільний запас (м.п.)',
      cell: (candidate) => formatUkrainian(candidate.AvailableMeters),
      className: 'font-mono whitespace-nowrap',
    },
    {
      header: 'Оціночна вартість (₴)',
      cell: (candidate) => formatMoney(candidate.EstimatedCost),
      className: 'font-mono whitespace-nowrap',
    },
    {
      header: 'Виділити (м.п.)',
      cell: (candidate) => (
        <AllocationCell candidate={candidate} allocation={allocation} originalMeters={originalMeters} onAllocate={onAllocate} />
      ),
    },
  ];
}

interface AllocationCellProps {
  readonly candidate: SubstituteCandidate;
  readonly allocation: Allocation;
  readonly originalMeters: number;
  readonly onAllocate: (materialId: number, metres: number) => void;
}

function AllocationCell({ candidate, allocation, originalMeters, onAllocate }: AllocationCellProps) {
  const id = candidate.MaterialId;
  const own = allocatedTo(candidate, allocation);
  const quick = quickButton(candidate, allocation, originalMeters);
  const look = QUICK_LOOKS[quick.label];
  return (
    <div className="flex items-center gap-2">
      <MetresField
        label={`Виділити (м.п.): ${candidate.MaterialName}`}
        metres={own}
        disabled={id === null}
        onChange={(metres) => id !== null && onAllocate(id, metres)}
      />
      <button
        type="button"
        disabled={id === null}
        className={`min-w-[6.5rem] rounded-lg border px-2.5 py-1.5 text-xs font-bold transition-colors disabled:opacity-50 ${own > 0 ? look.filled : look.pale}`}
        onClick={() => id !== null && onAllocate(id, quick.next)}
      >
        {quick.label}
      </button>
    </div>
  );
}

/**
 * The metres typed for one material. An accepted text is the allocation (an
 * emptied field allocates nothing); when the allocation changes from
 * elsewhere (the automatic pick, a quick button) the field shows the new one.
 */
function MetresField(props: { label: string; metres: number; disabled: boolean; onChange: (metres: number) => void }) {
  return (
    <NumberValueInput
      aria-label={props.label}
      value={props.metres}
      blankZero
      rules={{ min: 0 }}
      placeholder="0"
      disabled={props.disabled}
      onValue={(metres) => props.onChange(metres ?? 0)}
      inputClassName={`${inputClass} w-28 py-1.5 font-mono`}
      className="w-28"
    />
  );
}
