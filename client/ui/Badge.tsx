import type { ReactNode } from 'react';

// The one pill of the client: a status, a category or a type on a tinted
// ground. Tables of statuses name a tone; the pill's shape lives here.

export type Tone = 'blue' | 'sky' | 'indigo' | 'violet' | 'emerald' | 'teal' | 'amber' | 'rose' | 'slate' | 'grey' | 'dim';

/** Border, ground and text of each tone. `slate` is for what is done with, `grey` and `dim` for what a screen does not know. */
export const TONE_CLASSES: Readonly<Record<Tone, string>> = {
  blue: 'border-blue-500/30 bg-blue-500/10 text-blue-500',
  sky: 'border-sky-500/30 bg-sky-500/10 text-sky-500',
  indigo: 'border-indigo-500/30 bg-indigo-500/10 text-indigo-500',
  violet: 'border-violet-500/30 bg-violet-500/10 text-violet-500',
  emerald: 'border-emerald-500/30 bg-emerald-500/10 text-emerald-500',
  teal: 'border-teal-500/30 bg-teal-500/10 text-teal-500',
  amber: 'border-amber-500/30 bg-amber-500/10 text-amber-500',
  rose: 'border-rose-500/30 bg-rose-500/10 text-rose-500',
  slate: 'border-slate-500/40 bg-slate-500/15 text-slate-400',
  grey: 'border-slate-600 bg-slate-800 text-slate-300',
  dim: 'border-slate-700 bg-slate-800 text-slate-400',
};

export interface BadgeProps {
  readonly tone?: Tone;
  /** Breaks a long text over lines (a narrow column) instead of keeping it on one. */
  readonly wrap?: boolean;
  /** Extra classes, such as a pulse. */
  readonly className?: string;
  readonly children: ReactNode;
}

export function Badge({ tone = 'blue', wrap = false, className = '', children }: BadgeProps) {
  const shape = wrap ? 'max-w-[8.5rem] rounded-lg leading-tight' : 'whitespace-nowrap rounded-full';
  return (
    <span className={`inline-block border px-2.5 py-0.5 text-xs font-semibold ${shape} ${TONE_CLASSES[tone]} ${className}`}>
      {children}
    </span>
  );
}
