import { randomBytes } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from '@playwright/test';
import { expect, type KorvantServer } from './harness';

// What the warehouse's browser tests set up through the API: a rack of their
// own (a prefix nobody else uses) with locations, a material and rolls, so
// the demo data around them does not matter; and the way to its shelf map.

export const WMS_CODE = process.env.KORVANT_WMS_CODE ?? readFileSync(join(__dirname, '../../config/wms-access-code'), 'utf8').trim();

export const tag = () => Math.random().toString(36).slice(2, 7).toUpperCase();

export async function call<T>(page: Page, korvant: KorvantServer, method: 'POST' | 'GET', path: string, data?: unknown): Promise<T> {
  const answer = await page.request.fetch(korvant.origin + path, { method, data, headers: { 'X-WMS-Auth': WMS_CODE } });
  expect(answer.ok(), `${method} ${path}: ${await answer.text()}`).toBe(true);
  return (await answer.json()) as T;
}

export interface Setup {
  readonly prefix: string;
  readonly material: string;
  readonly materialId: number;
  readonly locations: Record<string, number>;
  readonly rolls: { Barcode: string; RackId: number | null }[];
}

/**
 * A rack with the given places, a material of 0.5 m and 0.08 kg/m² kept in
 * kilograms, and rolls of 100 kg. The rack's prefix is made unique unless
 * given.
 */
export async function makeRack(
  page: Page,
  korvant: KorvantServer,
  places: string[],
  rollsAt: (string | null)[],
  prefix = `T${tag()}`,
): Promise<Setup> {
  const id = tag();
  const material = `Плівка ${id}`;
  const { id: materialId } = await call<{ id: number }>(page, korvant, 'POST', '/api/Materials', {
    name: material,
    category: 'Плівка',
    unit: 'кг',
    pricePerUnit: 10,
    minQuantity: 0,
    width: 0.5,
    thickness: 0.08,
  });
  const locations: Record<string, number> = {};
  for (const place of places) {
    const name = `${prefix}-${place}`;
    await call(page, korvant, 'POST', '/api/Wms/racks', { Name: name, Barcode: `RACK-${randomBytes(4).toString('hex').toUpperCase()}`, Description: '' });
  }
  for (const rack of await call<{ Id: number; Name: string }[]>(page, korvant, 'GET', '/api/Wms/racks')) {
    if (rack.Name.startsWith(`${prefix}-`)) locations[rack.Name.slice(prefix.length + 1)] = rack.Id;
  }
  const rolls = await call<{ Barcode: string; RackId: number | null }[]>(
    page,
    korvant,
    'POST',
    '/api/Wms/rolls/bulk',
    rollsAt.map((place) => ({
      MaterialId: materialId,
      InitialQuantity: 100,
      CurrentQuantity: 100,
      Status: 'На складі',
      RackId: place === null ? null : locations[place],
    })),
  );
  return { prefix, material, materialId, locations, rolls };
}

export async function openManagement(page: Page, prefix: string) {
  await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();
  await page.getByRole('button', { name: 'Управління складом (WMS)' }).click();
  await page.getByRole('button', { name: `Стелаж ${prefix}`, exact: true }).click();
  await expect(page.getByRole('heading', { name: `Візуальна карта полиць (${prefix})` })).toBeVisible();
}

export const card = (page: Page, name: string) => page.locator('article').filter({ hasText: `(${name})` });
