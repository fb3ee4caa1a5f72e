import type { LoadIntoCalculatorProps } from '../drafts/ColdCalculationsView';

/** What the templates sub-tab keeps while the section is shown: selection and collapsed groups. */
export interface TemplatesMemory {
  selectedId: number | null;
  /** Keys of collapsed customers and of collapsed customer/group pairs. */
  collapsed: ReadonlySet<string>;
}

export const FRESH_TEMPLATES_MEMORY: TemplatesMemory = { selectedId: null, collapsed: new Set() };

export function TemplatesView(
  _props: LoadIntoCalculatorProps & { memory: TemplatesMemory; onMemoryChange: (memory: TemplatesMemory) => void },
) {
  return <p>Шаблони етикеток</p>;
}
