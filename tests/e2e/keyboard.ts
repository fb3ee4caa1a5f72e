import type { Locator, Page } from '@playwright/test';
import { expect, type TestUser } from './harness';

// Moving through the client by keys only, as a user without a mouse does: Tab
// (or Shift+Tab) until the wanted control has the focus, then a key.

const isFocused = (target: Locator) => target.evaluate((element) => element === document.activeElement).catch(() => false);

/** Presses Tab (Shift+Tab with `back`) until `target` has the focus; fails when it never gets it. */
export async function tabTo(page: Page, target: Locator, { back = false, most = 120 } = {}): Promise<void> {
  await expect(target).toBeVisible();
  for (let step = 0; step < most; step++) {
    if (await isFocused(target)) return;
    await page.keyboard.press(back ? 'Shift+Tab' : 'Tab');
  }
  throw new Error(`${most} presses of ${back ? 'Shift+Tab' : 'Tab'} never reached ${target}`);
}

/** Tabs to a button (or link) and presses Enter on it. */
export async function activate(page: Page, target: Locator, options?: { back?: boolean }): Promise<void> {
  await tabTo(page, target, options);
  await page.keyboard.press('Enter');
}

/** Tabs to a field and types into it, replacing what it held. */
export async function typeInto(page: Page, field: Locator, text: string, options?: { back?: boolean }): Promise<void> {
  await tabTo(page, field, options);
  await page.keyboard.press('ControlOrMeta+A');
  await page.keyboard.type(text);
}

/** Tabs to a drop-down list and moves its choice with the arrow keys until it shows `label`. */
export async function choose(page: Page, select: Locator, label: string | RegExp, options?: { back?: boolean }): Promise<void> {
  await tabTo(page, select, options);
  const shown = () => select.evaluate((element) => (element as HTMLSelectElement).selectedOptions[0]?.text ?? '');
  const wanted = (text: string) => (typeof label === 'string' ? text === label : label.test(text));
  await page.keyboard.press('Home');
  const count = await select.locator('option').count();
  for (let step = 0; step < count; step++) {
    if (wanted(await shown())) return;
    await page.keyboard.press('ArrowDown');
  }
  throw new Error(`no choice ${label} in ${select}`);
}

/** Signs in by keys. */
export async function signInByKeys(page: Page, user: TestUser): Promise<void> {
  await page.goto('./');
  await typeInto(page, page.getByLabel("Ім'я користувача"), user.name);
  await page.keyboard.press('Tab');
  await page.keyboard.type(user.password);
  await page.keyboard.press('Enter');
  await expect(page.getByRole('button', { name: 'Вийти з системи' })).toBeVisible();
}
