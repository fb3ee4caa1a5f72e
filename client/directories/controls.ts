// Class lists shared by the directory's inputs and buttons, so every form and
// dialog of the section looks alike in both themes.

export const inputClass =
  'theme-fade w-full rounded-xl border border-slate-700 bg-slate-950 px-3 py-2 text-sm text-slate-100 placeholder:text-slate-500 outline-none focus:border-blue-500 focus:ring-2 focus:ring-blue-500/30 aria-[invalid=true]:border-rose-500';

export const labelClass = 'mb-1 block text-xs font-semibold text-slate-400';

export const primaryButton =
  'inline-flex items-center justify-center gap-2 rounded-xl bg-blue-600 px-5 py-2 text-sm font-bold text-white transition-colors hover:bg-blue-500 disabled:cursor-not-allowed disabled:opacity-50';

export const secondaryButton =
  'theme-fade inline-flex items-center justify-center gap-2 rounded-xl border border-slate-700 px-5 py-2 text-sm font-bold text-slate-300 hover:bg-slate-800 disabled:cursor-not-allowed disabled:opacity-50';

export const iconButton =
  'inline-flex h-8 w-8 items-center justify-center rounded-lg text-slate-400 transition-colors hover:bg-slate-800 hover:text-slate-100';
