import { expect, it } from 'vitest';
import { computeApiBase } from './apiBase';

const COMPANY = 'https://erp.company.test';

it.each([
  ['http://localhost:5173', '5173', COMPANY],
  ['http://localhost:5174', '5174', COMPANY],
  ['http://localhost:8080', '8080', 'http://localhost:8080'],
  ['https://erp.company.test', '', 'https://erp.company.test'],
  ['http://127.0.0.1:51730', '51730', 'http://127.0.0.1:51730'],
])('a page on %s sends its requests to %s', (origin, port, expected) => {
  expect(computeApiBase({ origin, port }, COMPANY)).toBe(expected);
});
