import type { ReactNode } from 'react';

// The facts of one record in a details dialog: a small grey capitalised term
// over its value. Put them in a <dl>; `figure` draws the value large in a
// tinted box, for the few numbers a dialog leads with.

export function Detail({ term, children, figure = false }: { term: string; children: ReactNode; figure?: boolean }) {
  if (figure) {
    return (
      <div className="theme-fade flex flex-col justify-between rounded-xl border border-slate-800 bg-slate-950/60 p-4">
        <dt className="mb-1 text-xs font-semibold uppercase tracking-wide text-slate-500">{term}</dt>
        <dd className="font-mono text-lg font-bold text-slate-50">{children}</dd>
      </div>
    );
  }
  return (
    <div>
      <dt className="mb-1 text-xs font-semibold uppercase tracking-wide text-slate-500">{term}</dt>
      <dd className="text-sm text-slate-100">{children}</dd>
    </div>
  );
}
