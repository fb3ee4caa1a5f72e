import type { ReactNode } from 'react';
import { Panel } from '../ui/Panel';

// Pieces every warehouse sub-view is built from: the heading with its
// buttons and a figure card.

export function ViewHeading({ title, line, children }: { title: string; line: string; children?: ReactNode }) {
  return (
    <Panel className="flex flex-wrap items-center gap-4 p-4">
      <div className="mr-auto">
        <h2 className="text-xl font-bold text-slate-50">{title}</h2>
        <p className="text-sm text-slate-400">{line}</p>
      </div>
      {children}
    </Panel>
  );
}

export function Figure({ label, value }: { label: string; value: string }) {
  return (
    <Panel className="min-w-0 p-4">
      <p className="text-xs font-semibold tracking-wide text-slate-400 uppercase">{label}</p>
      <p className="mt-1 truncate text-2xl font-bold text-slate-50" title={value}>
        {value}
      </p>
    </Panel>
  );
}
