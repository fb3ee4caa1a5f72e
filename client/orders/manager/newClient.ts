import type { Client } from '../../records/reference';

// The customer dialog's rules: the code it proposes, what it refuses, and the
// record it creates.

/** One above the largest code held (a customer without one counts 0); 1 for the first customer. */
export function proposeClientCode(clients: readonly Client[]): number {
  return clients.reduce((largest, client) => Math.max(largest, Number(client.clientCode) || 0), 0) + 1;
}

export function newClientProblem(name: string, code: number): string | null {
  if (!name.trim()) return 'Будь ласка, введіть назву компанії!';
  if (!(code > 0)) return 'Будь ласка, введіть код клієнта!';
  return null;
}

export const newClientBody = (name: string, code: number) => ({
  name: name.trim(),
  clientCode: code,
  contactPerson: '',
  phone: '',
  email: '',
  address: '',
  managerId: null,
});
