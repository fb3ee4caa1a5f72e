import { expect, signIn, test } from './harness';

test.describe('content security policy', () => {
  test('the start page, sign-in and a section run under it without a single violation', async ({ page, korvant }) => {
    const violations: string[] = [];
    page.on('console', (message) => {
      if (/Content Security Policy/i.test(message.text())) violations.push(message.text());
    });
    await page.addInitScript(() => {
      document.addEventListener('securitypolicyviolation', (event) => {
        console.error(`Content Security Policy violation: ${event.violatedDirective} ${event.blockedURI}`);
      });
    });

    const start = await page.goto('./');
    const policy = start?.headers()['content-security-policy'] ?? '';
    expect(policy).toContain("frame-ancestors 'none'");
    expect(policy).not.toMatch(/script-src[^;]*'unsafe-inline'/);
    expect(start?.headers()['x-content-type-options']).toBe('nosniff');

    // The inline theme script ran: the stored-theme class is on <html>.
    await expect(page.locator('html')).toHaveClass(/dark/);
    await signIn(page, korvant.user);
    await page.getByRole('button', { name: 'Довідники', exact: true }).click();
    await expect(page.getByRole('tab', { name: 'Матеріали' }).or(page.getByText('Матеріали').first())).toBeVisible();
    expect(violations).toEqual([]);
  });

  test('an injected inline script is blocked', async ({ page }) => {
    await page.goto('./');
    const ran = await page.evaluate(() => {
      const script = document.createElement('script');
      script.textContent = 'window.__injected = true;';
      document.head.appendChild(script);
      return (window as unknown as { __injected?: boolean }).__injected === true;
    });
    expect(ran).toBe(false);
  });
});

test('repeated wrong passwords lock the name and the login screen says so', async ({ page, korvant }) => {
  const user = { name: 'throttled', password: 'right-password-1', role: 'Менеджер' };
  korvant.addUser(user);
  await page.goto('./');
  await page.getByLabel("Ім'я користувача").fill(user.name);
  const password = page.getByLabel('Пароль', { exact: true });
  const alert = page.getByRole('alert');
  // Eight counted failures lock the name for 8 s (1 s after the fifth, doubling),
  // so the right password below is refused however slow the machine is. An
  // attempt refused during a shorter lock is not counted: wait it out.
  const throttled = 'Забагато невдалих спроб входу. Спробуйте пізніше.';
  for (let failures = 0, i = 0; failures < 8; i++) {
    await password.fill(`wrong-${i}`);
    await page.getByRole('button', { name: 'Увійти' }).click();
    await expect(alert).toHaveText(/Невірний логін або пароль|Забагато невдалих спроб входу/);
    await expect(page.getByRole('button', { name: 'Увійти' })).toBeEnabled();
    if ((await alert.textContent()) === throttled) await page.waitForTimeout(500);
    else failures++;
  }
  await password.fill(user.password);
  await page.getByRole('button', { name: 'Увійти' }).click();
  await expect(alert).toHaveText(throttled);
});
