import { expect, signIn, test } from './harness';

test.describe('dashboard', () => {
  test('the order details dialog and its message boxes', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    await page.getByRole('button', { name: /#02-05-210326\/2/ }).click();
    const dialog = page.getByRole('dialog', { name: '#02-05-210326/2' });
    await expect(dialog).toBeVisible();
    await expect(dialog.getByText('Макет погоджено')).toBeVisible();
    await expect(dialog.getByText('19:45 — 22:00')).toBeVisible();

    await dialog.getByRole('button', { name: 'Переглянути макет' }).click();
    const box = page.getByRole('alertdialog');
    await expect(box).toHaveAccessibleName('Перехід до препресу для макета #02-05-210326/2');
    await box.getByRole('button', { name: 'OK' }).click();
    await expect(box).toHaveCount(0);

    await dialog.getByRole('button', { name: 'Друк карти' }).click();
    await expect(page.getByRole('alertdialog')).toHaveAccessibleName('Друк етикетки/карти замовлення...');
    await page.getByRole('alertdialog').getByRole('button', { name: 'OK' }).click();

    // the veil does not close the dialog; "Закрити" does
    await page.mouse.click(5, 5);
    await expect(dialog).toBeVisible();
    await dialog.getByRole('button', { name: 'Закрити' }).click();
    await expect(dialog).toHaveCount(0);
  });

  test('the chart scrolls sideways inside its panel; the page does not', async ({ page, korvant }) => {
    await page.setViewportSize({ width: 900, height: 800 });
    await signIn(page, korvant.user);
    const scroller = page.getByTestId('gantt-scroller');
    await expect(scroller).toBeVisible();
    const { inner, outer } = await scroller.evaluate((el) => ({ inner: el.scrollWidth, outer: el.clientWidth }));
    expect(inner).toBeGreaterThanOrEqual(1000);
    expect(inner).toBeGreaterThan(outer);
    const pageOverflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    expect(pageOverflow).toBeLessThanOrEqual(0);

    // the running order begins where the current-time marker stands
    const marker = await page.getByTestId('now-marker').boundingBox();
    const running = await page.getByRole('button', { name: /#02-05-070426/ }).boundingBox();
    expect(Math.abs(marker!.x + marker!.width / 2 - running!.x)).toBeLessThan(2);
  });
});
