import { DASH } from '../../../ui/cells';
import { parseJsonObject } from '../drafts/snapshot';

// The templates table groups its rows by customer and, within a customer, by
// product group: the first word of the job's name, so "Етикетка соку" and
// "Етикетка води" sit together. Grouping is one pass with maps; the rows the
// table draws are a flat list of customer, group and template rows.

export interface Groupable {
  readonly clientName: string;
  readonly orderName: string;
}

export const NO_CUSTOMER = 'Без клієнта';

export const customerOf = (template: Groupable): string => template.clientName || NO_CUSTOMER;

/** The first space-separated word of the trimmed name; a missing name falls in "Без", a blank one in "Інше". */
export function productGroupOf(orderName: string): string {
  if (!orderName) return 'Без';
  const trimmed = orderName.trim();
  if (trimmed === '') return 'Інше';
  return trimmed.split(' ')[0];
}

// Separated by a character no name can contain, so two keys never collide.
export const customerKey = (customer: string) => `c\u0000${customer}`;
export const groupKey = (customer: string, group: string) => `g\u0000${customer}\u0000${group}`;

export type TemplateRow<T> =
  | { readonly kind: 'customer'; readonly key: string; readonly customer: string; readonly collapsed: boolean }
  | { readonly kind: 'group'; readonly key: string; readonly group: string; readonly collapsed: boolean }
  | { readonly kind: 'template'; readonly template: T };

// By character codes, not by locale: the order must not depend on the machine.
const byCodes = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

/** The rows to draw: customers and their groups in code order, templates in list order, collapsed ones without their rows. */
export function templateRows<T extends Groupable>(templates: readonly T[], collapsed: ReadonlySet<string>): TemplateRow<T>[] {
  const customers = new Map<string, Map<string, T[]>>();
  for (const template of templates) {
    const customer = customerOf(template);
    let groups = customers.get(customer);
    if (!groups) customers.set(customer, (groups = new Map()));
    const group = productGroupOf(template.orderName);
    const members = groups.get(group);
    if (members) members.push(template);
    else groups.set(group, [template]);
  }
  const rows: TemplateRow<T>[] = [];
  for (const customer of [...customers.keys()].sort(byCodes)) {
    const key = customerKey(customer);
    const customerCollapsed = collapsed.has(key);
    rows.push({ kind: 'customer', key, customer, collapsed: customerCollapsed });
    if (customerCollapsed) continue;
    const groups = customers.get(customer)!;
    for (const group of [...groups.keys()].sort(byCodes)) {
      const key = groupKey(customer, group);
      const groupCollapsed = collapsed.has(key);
      rows.push({ kind: 'group', key, group, collapsed: groupCollapsed });
      if (groupCollapsed) continue;
      for (const template of groups.get(group)!) rows.push({ kind: 'template', template });
    }
  }
  return rows;
}

/** The set with the key toggled; a new set, so the section can keep the old one. */
export function toggled(collapsed: ReadonlySet<string>, key: string): ReadonlySet<string> {
  const next = new Set(collapsed);
  if (!next.delete(key)) next.add(key);
  return next;
}

const dieNames = new Map<string, string>();
const DIE_CACHE_LIMIT = 5000;

/**
 * The die a template's parameters name: `DieName` (work orders), else
 * `dieName`, else the calculator snapshot's `selectedExistingDieName`, so a
 * template saved from the calculator shows its die too; "—" for none.
 * Parsed once per distinct text.
 */
export function dieNameOf(jsonData: string): string {
  let name = dieNames.get(jsonData);
  if (name !== undefined) return name;
  const data = parseJsonObject(jsonData);
  const pick = (value: unknown) => (typeof value === 'string' && value !== '' ? value : null);
  name = (data && (pick(data.DieName) ?? pick(data.dieName) ?? pick(data.selectedExistingDieName))) || DASH;
  if (dieNames.size >= DIE_CACHE_LIMIT) dieNames.clear();
  dieNames.set(jsonData, name);
  return name;
}
