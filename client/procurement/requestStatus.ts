import type { Tone } from '../ui/Badge';

// The statuses of a purchase request and how each is drawn. The user moves a
// request freely between the four statuses of the details panel; only the
// back-end marks one done by substitution. A request without a status is a
// new one; a status this screen doesn't know is drawn like an ordered one.

export const NEW = 'Нова';
export const RECEIVED = 'Отримано';
export const SUBSTITUTED = 'Виконано (Заміна)';

/** The statuses the details panel sets, in its order. */
export const SETTABLE_STATUSES = [NEW, 'Замовлено', 'В роботі', RECEIVED] as const;

export interface StatusLook {
  readonly text: string;
  readonly tone: Tone;
  /** Classes of the row's cells: their text colour, if the status has one. */
  readonly row: string;
}

const RED: StatusLook = { text: NEW, tone: 'rose', row: '[&>td]:text-rose-500' };
const BLUE = { tone: 'blue', row: '' } as const;
const GREY = { tone: 'slate', row: '[&>td]:text-slate-500' } as const;
const GREEN = { tone: 'emerald', row: '[&>td]:text-emerald-500' } as const;

export function statusLook(status: string | null): StatusLook {
  if (!status || status === NEW) return RED;
  if (status === RECEIVED) return { text: status, ...GREY };
  if (status === SUBSTITUTED) return { text: status, ...GREEN };
  return { text: status, ...BLUE };
}

/** A received request or one already done by substitution needs no substitute. */
export const canSubstitute = (status: string | null): boolean => status !== RECEIVED && status !== SUBSTITUTED;
