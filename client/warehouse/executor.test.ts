import { describe, expect, it } from 'vitest';
import type { Employee } from '../records/reference';
import { defaultExecutor } from './executor';

const staff = (...names: string[]): Employee[] => names.map((name, id) => ({ id, name, hourlyRate: 0 }));

describe('the executor a new write-off or receipt proposes', () => {
  it.each([
    ['the signed-in user, as the employee is named', staff('Іван Директор', 'Олена Коваль'), ' олена коваль ', 'Олена Коваль'],
    ['the first employee when none bears the name', staff('Іван Директор', 'Олена Коваль'), 'tester', 'Іван Директор'],
    ['the first employee without a stored name', staff('Іван Директор'), '', 'Іван Директор'],
    ['"Admin" without employees', [], 'Олена', 'Admin'],
    // The same letters typed decomposed (й as и and a breve) still name the employee.
    ['a name typed in another Unicode form', staff('Іван Директор', 'Андрій'), 'Андрі\u0438\u0306', 'Андрій'],
  ])('%s', (_case, employees, userName, executor) => {
    expect(defaultExecutor(employees, userName)).toBe(executor);
  });
});
