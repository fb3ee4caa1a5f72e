import { expect, signIn, test } from './harness';

// Printing from the racks and rolls sub-view through a real window of the
// browser, under the page policy the reference back-end serves. The location
// service's lists are answered in the page; everything else is the real
// client against the real back-end. The print window's print and
// close are stand-ins that record their calls, so the window stays to be read.

const LOCATION = { Id: 5, Name: 'D-2-1', Barcode: 'RACK-0A1B2C3D', Description: '' };
const ROLL = {
  Id: 1,
  Barcode: 'R-000123',
  MaterialId: 1,
  MaterialName: 'Плівка BOPP прозора 20 мкм',
  MaterialUnit: 'кг',
  MaterialWidth: 0.5,
  MaterialThickness: 0.08,
  InitialQuantity: 100,
  CurrentQuantity: 100,
  Status: 'На складі',
  RackId: 5,
  RackName: 'D-2-1',
  DateAdded: '2026-03-04T10:00:00',
};

test('the location label and content sheet print through a new window that prints itself', async ({ page, korvant }) => {
  // Answered in the page rather than by request interception, which holds
  // the requests of a window opened empty and written into.
  await page.addInitScript(
    ({ racks, rolls }) => {
      const fetch = window.fetch.bind(window);
      window.fetch = (input, init) => {
        const path = new URL(input instanceof Request ? input.url : String(input), location.href).pathname;
        if (path.endsWith('/api/Wms/racks')) return Promise.resolve(Response.json(racks));
        if (path.endsWith('/api/Wms/rolls')) return Promise.resolve(Response.json(rolls));
        return fetch(input, init);
      };
    },
    { racks: [LOCATION], rolls: [ROLL] },
  );
  await page.addInitScript(() => {
    const open = window.open.bind(window);
    window.open = (...args: Parameters<typeof window.open>) => {
      const opened = open(...args);
      if (opened) {
        const calls: string[] = [];
        Object.assign(opened, { __calls: calls });
        opened.print = () => void calls.push('print');
        opened.close = () => void calls.push('close');
      }
      return opened;
    };
  });
  await signIn(page, korvant.user);
  await page.getByRole('button', { name: 'WMS Склад', exact: true }).click();
  await page.getByRole('button', { name: 'Управління складом (WMS)' }).click();
  await page.getByRole('button', { name: /Місце 1/ }).click();

  for (const [button, title, expected] of [
    ['Друк QR локації', 'Друк етикетки локації', ['D-2-1', 'RACK-0A1B2C3D', 'Стелаж локації складського обліку']],
    ['Друк вмісту локації', 'Вміст локації', ['Вміст локації D-2-1', '1. Плівка BOPP прозора 20 мкм', 'R-000123', '100.00 кг / 2500 м.п.']],
  ] as const) {
    await page.getByRole('button', { name: button }).click();
    const dialog = page.getByRole('dialog', { name: title });
    for (const text of expected) await expect(dialog).toContainText(text);

    const [popup] = await Promise.all([page.waitForEvent('popup'), dialog.getByRole('button', { name: 'Друк' }).click()]);
    await expect(popup).toHaveTitle('Друк WMS');
    for (const text of expected) await expect(popup.locator('body')).toContainText(text);
    await expect.poll(() => popup.evaluate(() => (window as unknown as { __calls: string[] }).__calls)).toEqual(['print', 'close']);
    await popup.close();
    await dialog.getByRole('button', { name: 'Закрити' }).last().click();
    await expect(dialog).toHaveCount(0);
  }
});
