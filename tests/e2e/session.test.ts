import { expect, signIn, test } from './harness';

test.describe('session', () => {
  test('the start page shows the login screen before the client runs, and hides it for a stored sign-in', async ({ page }) => {
    // Hold the client's script back: what shows is the start page alone.
    await page.route('**/assets/index-*.js', (route) => route.abort());
    await page.goto('./');
    const heading = page.getByRole('heading', { name: 'Вхід в систему' });
    await expect(heading).toBeVisible();
    await expect(page.locator('[data-prerendered]')).toHaveAttribute('inert', '');

    await page.evaluate(() => localStorage.setItem('korvant_authenticated', 'true'));
    await page.reload();
    await expect(page.locator('[data-prerendered]')).toBeHidden();
  });

  test('once the client runs there is one live login form', async ({ page }) => {
    await page.goto('./');
    await expect(page.locator('[data-prerendered]')).toHaveCount(0);
    await expect(page.locator('input[type="password"]')).toHaveCount(1);
    await expect(page.locator('input[type="password"]')).toBeEditable();
  });

  test('a reload keeps the session and shows the dashboard with the stored name and role', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    await page.getByRole('button', { name: 'Технолог' }).click();
    await page.reload();
    await expect(page.getByRole('heading', { name: 'Головна панель' })).toBeVisible();
    await expect(page.getByTestId('header-username')).toHaveText(korvant.user.name);
    await expect(page.getByTestId('header-role')).toHaveText(korvant.user.role);
  });

  test('the theme survives a reload while the login screen stays dark', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    await page.getByRole('button', { name: 'Переключити на світлу тему' }).click();
    await expect(page.locator('html')).not.toHaveClass(/\bdark\b/);
    await page.reload();
    await expect(page.getByRole('button', { name: 'Переключити на темну тему' })).toBeVisible();
    await expect(page.locator('html')).not.toHaveClass(/\bdark\b/);
    // light page: the neutral scale runs the other way
    await expect(page.locator('body')).toHaveCSS('background-color', 'rgb(248, 250, 252)');

    await page.getByRole('button', { name: 'Вийти з системи' }).click();
    const heading = page.getByRole('heading', { name: 'Вхід в систему' });
    await expect(heading).toBeVisible();
    await expect(page.locator('html')).not.toHaveClass(/\bdark\b/);
    await expect(heading).toHaveCSS('color', 'rgb(248, 250, 252)');
  });

  test('sign-out ends the session on the server', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    expect((await page.request.get('/api/Login')).status()).toBe(200);
    const ended = page.waitForResponse((r) => r.url().endsWith('/api/Login') && r.request().method() === 'DELETE');
    await page.getByRole('button', { name: 'Вийти з системи' }).click();
    await ended;
    await expect(page.getByRole('heading', { name: 'Вхід в систему' })).toBeVisible();
    expect((await page.request.get('/api/Login')).status()).toBe(401);
    expect(await page.evaluate(() => localStorage.getItem('korvant_authenticated'))).toBeNull();
  });

  test('a late answer to a sign-out leaves the session signed in after it alone', async ({ page, korvant }) => {
    await signIn(page, korvant.user);
    // The sign-out's answer is held back until the user has signed in again.
    let release!: () => void;
    const held = new Promise<void>((done) => (release = done));
    await page.route('**/api/Login', async (route) => {
      if (route.request().method() !== 'DELETE') return route.fallback();
      const response = await route.fetch();
      await held;
      await route.fulfill({ response });
    });
    await page.getByRole('button', { name: 'Вийти з системи' }).click();
    await page.getByLabel("Ім'я користувача").fill(korvant.user.name);
    await page.getByLabel('Пароль', { exact: true }).fill(korvant.user.password);
    await page.getByRole('button', { name: 'Увійти' }).click();
    await expect(page.getByRole('button', { name: 'Вийти з системи' })).toBeVisible();

    const lateAnswer = page.waitForResponse((r) => r.url().endsWith('/api/Login') && r.request().method() === 'DELETE');
    release();
    await lateAnswer;
    const status = await page.evaluate(async () => (await fetch('/api/Login')).status);
    expect(status).toBe(200);
    await page.reload();
    await expect(page.getByText('Secure (JWT)')).toBeVisible();
  });

  test('a session revoked on the server signs the user out about 4 s after the next probe', async ({ page, korvant }) => {
    test.setTimeout(60_000);
    await signIn(page, korvant.user);
    await expect(page.getByText('Secure (JWT)')).toBeVisible();

    const revoked = await page.request.delete('/api/Login');
    expect(revoked.ok()).toBe(true);
    const probe = await page.waitForResponse((r) => r.url().endsWith('/api/Login') && r.request().method() === 'GET', {
      timeout: 15_000,
    });
    expect(probe.status()).toBe(401);
    const refusedAt = Date.now();
    await expect(page.getByText('Compromised')).toBeVisible();
    await expect(page.getByRole('heading', { name: 'Вхід в систему' })).toBeVisible({ timeout: 8_000 });
    const elapsed = Date.now() - refusedAt;
    expect(elapsed).toBeGreaterThan(3_000);
    expect(elapsed).toBeLessThan(6_000);

    // a new sign-in is secure again while the back-end answers
    await signIn(page, korvant.user);
    await expect(page.getByText('Secure (JWT)')).toBeVisible();
  });
});
