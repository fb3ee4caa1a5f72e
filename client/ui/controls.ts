// Class lists of the client's inputs and buttons, so every form, dialog and
// message box looks alike in both themes. Buttons show a ring only when the
// keyboard moved the focus there.

const FOCUS_RING = 'focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-blue-500';

export const inputClass =
  'theme-fade w-full rounded-xl border border-slate-700 bg-slate-950 px-3 py-2 text-sm text-slate-100 placeholder:text-slate-500 outline-none focus:border-blue-500 focus:ring-2 focus:ring-blue-500/30 aria-[invalid=true]:border-rose-500';

export const labelClass = 'mb-1 block text-xs font-semibold text-slate-400';

export const primaryButton = `inline-flex items-center justify-center gap-2 rounded-xl bg-blue-600 px-5 py-2 text-sm font-bold text-white transition-colors hover:bg-blue-700 disabled:cursor-not-allowed disabled:opacity-50 ${FOCUS_RING}`;

export const secondaryButton = `theme-fade inline-flex items-center justify-center gap-2 rounded-xl border border-slate-700 px-5 py-2 text-sm font-bold text-slate-300 hover:bg-slate-800 disabled:cursor-not-allowed disabled:opacity-50 ${FOCUS_RING}`;

export const iconButton =
  'inline-flex h-8 w-8 items-center justify-center rounded-lg text-slate-400 transition-colors hover:bg-slate-800 hover:text-slate-100';

/** A small icon button in a table row, in the colour of what it does. */
export const rowButton = (colour: string) =>
  `inline-flex h-8 w-8 items-center justify-center rounded-lg ${colour} opacity-80 transition hover:bg-slate-800 hover:opacity-100`;

/**
 * A button of a toolbar that must stay on one line in a 1280 px window:
 * smaller type and padding below 1536 px.
 */
export const toolbarButton = (button: string) => `${compactButton(button)} 2xl:px-5 2xl:text-sm`;

/** A button of a toolbar of many: smaller type and padding at every width. */
export const compactButton = (button: string) => button.replace('px-5 py-2 text-sm', 'px-3 py-2 text-xs');
