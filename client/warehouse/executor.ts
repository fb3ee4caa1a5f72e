import type { Employee } from '../records/reference';

// "Виконавець" of a new write-off or receipt: the signed-in user, when an
// employee bears that name, so that nobody books stock under someone else's
// name by leaving the proposal as it was; else the first employee, and
// "Admin" when there are none.

export const NO_EMPLOYEE_NAME = 'Admin';

/** Names compared as people type them: blanks around, letter case and composed letters aside. */
const nameKey = (name: string): string => name.normalize('NFC').trim().toLocaleLowerCase('uk-UA');

/** `userName` is the signed-in user's name as stored at sign-in. */
export function defaultExecutor(employees: readonly Employee[], userName: string): string {
  const key = nameKey(userName);
  const user = key === '' ? undefined : employees.find((employee) => nameKey(employee.name) === key);
  return user?.name ?? employees[0]?.name ?? NO_EMPLOYEE_NAME;
}
