import { useId, useRef, useState, type FormEvent, type KeyboardEvent } from 'react';
import { CircleAlert, CircleCheck, MapPin, ScanLine, X } from 'lucide-react';
import { formatTime } from '../../ui/format';
import { iconButton, inputClass, labelClass } from '../../ui/controls';
import { IconButton } from '../../ui/IconButton';
import { Panel } from '../../ui/Panel';
import type { Rack } from '../wmsRecords';
import { useScanner, type ScanTone } from './useScanner';

// "Розміщення": one field that takes what a handheld scanner types (a code
// and Enter), the target location, what the last scan did in words, and the
// log of the last scans. The field keeps the focus from one scan to the
// next, so the storekeeper never reaches for the mouse; Escape in an empty
// field forgets the target.

export interface ScanPanelProps {
  readonly racks: readonly Rack[];
  readonly onLocation: (location: Rack) => void;
  readonly reload: () => Promise<void>;
}

// Readable on the panel in both themes.
const TONE_TEXT: Readonly<Record<ScanTone, string>> = {
  ok: 'text-emerald-700 dark:text-emerald-400',
  info: 'text-blue-700 dark:text-blue-400',
  error: 'text-rose-700 dark:text-rose-400',
};
const TONE_FRAME: Readonly<Record<ScanTone, string>> = {
  ok: 'border-emerald-500/50 bg-emerald-500/10',
  info: 'border-blue-500/40 bg-blue-500/10',
  error: 'border-rose-500/50 bg-rose-500/10',
};

const HINT = 'Відскануйте локацію, потім рулони, або рулон, потім його локацію';

export function ScanPanel({ racks, onLocation, reload }: ScanPanelProps) {
  const id = useId();
  const field = useRef<HTMLInputElement>(null);
  const [typed, setTyped] = useState('');
  const { state, entries, scan, clear } = useScanner({ racks, onLocation, reload });
  const last = entries[0];

  const submit = (event: FormEvent) => {
    event.preventDefault();
    scan(typed);
    setTyped('');
  };
  const keyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Escape') return;
    if (typed === '') clear();
    else setTyped('');
  };
  const forgetTarget = () => {
    clear();
    field.current?.focus();
  };

  return (
    <Panel aria-labelledby={`${id}-title`} className="grid gap-3 p-3 sm:p-4 lg:grid-cols-2 lg:gap-4">
      <h3 id={`${id}-title`} className="sr-only">
        Розміщення рулонів
      </h3>
      <div className="flex min-w-0 flex-col gap-2">
        <form onSubmit={submit}>
          <label htmlFor={`${id}-code`} className={labelClass}>
            Код з етикетки
          </label>
          <div className="relative">
            <ScanLine
              size={20}
              className="pointer-events-none absolute top-1/2 left-3 -translate-y-1/2 text-slate-400"
              aria-hidden="true"
            />
            <input
              ref={field}
              id={`${id}-code`}
              autoFocus
              autoComplete="off"
              autoCapitalize="characters"
              spellCheck={false}
              enterKeyHint="go"
              placeholder="RACK-… або R-…"
              className={`${inputClass} py-3 pl-10 font-mono text-base`}
              value={typed}
              onChange={(event) => setTyped(event.target.value)}
              onKeyDown={keyDown}
            />
          </div>
        </form>
        <div className="flex min-h-9 flex-wrap items-center gap-x-2 gap-y-1 text-sm">
          <MapPin size={16} className="shrink-0 text-slate-400" aria-hidden="true" />
          <span className="text-slate-400">Ціль:</span>
          <strong className="font-mono text-base text-slate-50">{state.target ? state.target.Name : 'не обрано'}</strong>
          {state.target && (
            <IconButton label="Скинути ціль" className={iconButton} onClick={forgetTarget}>
              <X size={16} aria-hidden="true" />
            </IconButton>
          )}
          {state.waitingRoll && (
            <span className="text-slate-300">
              Чекає локації: <span className="font-mono font-semibold">{state.waitingRoll}</span>
            </span>
          )}
        </div>
        <p
          role="status"
          className={`flex min-h-11 items-start gap-2 rounded-xl border px-3 py-2 text-sm font-semibold ${
            last ? `${TONE_FRAME[last.tone]} ${TONE_TEXT[last.tone]}` : 'border-slate-800 text-slate-400'
          }`}
        >
          {last && <ToneIcon tone={last.tone} />}
          <span className="min-w-0 break-words">{last ? last.text : HINT}</span>
        </p>
      </div>
      <section aria-labelledby={`${id}-log`} className="flex min-w-0 flex-col">
        <h4 id={`${id}-log`} className={labelClass}>
          Останні скани
        </h4>
        {entries.length === 0 ? (
          <p className="text-sm text-slate-500">Ще нічого не скановано</p>
        ) : (
          <ol aria-labelledby={`${id}-log`} tabIndex={0} className="max-h-[6.75rem] overflow-y-auto text-sm lg:max-h-40">
            {entries.map((entry) => (
              <li key={entry.id} className="flex items-baseline gap-2 border-b border-slate-800 py-1 last:border-b-0">
                <span className="shrink-0 text-xs text-slate-400 tabular-nums">{formatTime(entry.at)}</span>
                <span className={`min-w-0 break-words ${TONE_TEXT[entry.tone]}`}>{entry.text}</span>
              </li>
            ))}
          </ol>
        )}
      </section>
    </Panel>
  );
}

function ToneIcon({ tone }: { tone: ScanTone }) {
  const Icon = tone === 'error' ? CircleAlert : CircleCheck;
  return <Icon size={18} className="mt-0.5 shrink-0" aria-hidden="true" />;
}
