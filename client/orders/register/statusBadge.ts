// How an order's status is drawn: its text on a tinted pill; the two
// statuses of a running job pulse. A status the register does not know
// (such as "Архів") is shown as it is, in grey.

export interface StatusLook {
  readonly text: string;
  /** Tailwind classes of the pill: border, background and text colour, and the pulse. */
  readonly className: string;
}

const LOOKS: Readonly<Record<string, string>> = {
  Новий: 'border-sky-500/30 bg-sky-500/10 text-sky-500',
  Затверджено: 'border-indigo-500/30 bg-indigo-500/10 text-indigo-500',
  'Очікування матеріалів': 'border-amber-500/30 bg-amber-500/10 text-amber-500',
  'План друку': 'border-blue-500/30 bg-blue-500/10 text-blue-500 animate-pulse',
  'В друці': 'border-emerald-500/30 bg-emerald-500/10 text-emerald-500 animate-pulse',
  Виконаний: 'border-teal-500/30 bg-teal-500/10 text-teal-500',
  Відвантажений: 'border-slate-500/40 bg-slate-500/15 text-slate-400',
  Відхилено: 'border-rose-500/30 bg-rose-500/10 text-rose-500',
};

const OTHER = 'border-slate-700 bg-slate-800 text-slate-400';

export function statusBadge(status: string | null): StatusLook {
  const text = status || 'Новий';
  return { text, className: LOOKS[text] ?? OTHER };
}
