import type { ReactNode } from 'react';
import { Panel } from '../ui/Panel';
import { Spinner } from '../ui/Spinner';

// Pieces every warehouse sub-view is built from: the heading with its
// buttons, a figure card, and what stands in a list's place while it loads or
// when it is empty.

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

export function ListLoading({ text }: { text: string }) {
  return (
    <div className="flex flex-1 flex-col items-center justify-center gap-3 py-16 text-slate-400" role="status">
      <Spinner size={32} className="text-blue-500" />
      <p>{text}</p>
    </div>
  );
}

export function ListEmpty({ icon, text }: { icon?: ReactNode; text: string }) {
  return (
    <div className="flex flex-1 flex-col items-center justify-center gap-2 py-16 text-center">
      {icon}
      <p className="text-lg font-semibold text-slate-300">{text}</p>
    </div>
  );
}
