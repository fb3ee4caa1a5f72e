import { SessionKeys, SessionStore } from '../../frame/sessionStore';

// The manager section's landing page and its four sub-tabs, and the stored
// choice of which one opens first.

export type ManagerSubTab = 'dashboard' | 'calculator' | 'drafts' | 'repeats' | 'templates';

export interface SubTabTile {
  readonly id: Exclude<ManagerSubTab, 'dashboard'>;
  readonly label: string;
  readonly hint: string;
}

export const SUB_TAB_TILES: readonly SubTabTile[] = [
  { id: 'calculator', label: 'Новий розрахунок', hint: 'Створити калькуляцію з нуля' },
  { id: 'drafts', label: 'Холодні прорахунки', hint: 'Чернетки попередніх розрахунків' },
  { id: 'repeats', label: 'Повторні замовлення', hint: 'Знайти та повторити попереднє замовлення' },
  { id: 'templates', label: 'Шаблони етикеток', hint: 'Базові прорахунки для повторних тиражів' },
];

export const START_CHOICES: readonly { readonly id: ManagerSubTab; readonly label: string }[] = [
  { id: 'dashboard', label: 'Головне меню' },
  ...SUB_TAB_TILES.map(({ id, label }) => ({ id, label })),
];

const KNOWN = new Set<string>(START_CHOICES.map((choice) => choice.id));

/** The stored start sub-tab; the landing page when nothing (or something unknown) is stored. */
export function readStartSubTab(): ManagerSubTab {
  const stored = SessionStore.get(SessionKeys.managerStartSubTab);
  return stored !== null && KNOWN.has(stored) ? (stored as ManagerSubTab) : 'dashboard';
}

export function storeStartSubTab(id: ManagerSubTab): void {
  SessionStore.set(SessionKeys.managerStartSubTab, id);
}
