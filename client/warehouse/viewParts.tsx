import type { ReactNode } from 'react';
import { Panel } from '../ui/Panel';

// Pieces every warehouse sub-view is built from: the heading with its
// buttons and a figure card.

/** `titleId` is the title's id: the view's table is named by it. */
export function ViewHeading(props: { title: string; titleId: string; line: string; children?: ReactNode }) {
  const { title, titleId, line, children } = props;
  return (
    // The title gives way (its line wraps) before the buttons leave its row.
    <Panel className="flex flex-wrap items-center gap-4 p-4 short:py-3">
      <div className="mr-auto min-w-0 flex-1 basis-64">
        <h2 id={titleId} className="text-xl font-bold text-slate-50 short:text-lg">
          {title}
        </h2>
        <p className="text-sm text-slate-400">{line}</p>
      </div>
      {children}
    </Panel>
  );
}

export function Figure({ label, value }: { label: string; value: string }) {
  return (
    <Panel className="min-w-0 p-4 short:py-2">
      <p className="text-xs font-semibold tracking-wide text-slate-400 uppercase">{label}</p>
      <p className="mt-1 line-clamp-2 text-2xl font-bold break-words text-slate-50 short:mt-0 short:text-lg" title={value}>
        {value}
      </p>
    </Panel>
  );
}
