import { expect, signIn, test } from './harness';

const nameField = "Ім'я користувача";

test.describe('login screen', () => {
  test('signs in with the trimmed name, shows it with the role, and stores it', async ({ page, korvant }) => {
    await signIn(page, korvant.user, `   ${korvant.user.name}  `);
    await expect(page.getByTestId('header-username')).toHaveText(korvant.user.name);
    await expect(page.getByTestId('header-role')).toHaveText(korvant.user.role);
    await expect(page.getByRole('heading', { name: 'Головна панель' })).toBeVisible();
    expect(await page.evaluate(() => localStorage.getItem('korvant_user_name'))).toBe(korvant.user.name);
  });

  test('shows the server’s refusal text and keeps the fields', async ({ page, korvant }) => {
    const refusal = await page.request.post('/api/Login', {
      data: { Username: korvant.user.name, Password: 'wrong', ClientVersion: 'Web-1.0.0' },
    });
    expect(refusal.status()).toBe(401);
    const text = await refusal.text();
    expect(text.trim()).not.toBe('');

    await page.goto('./');
    await page.getByLabel(nameField).fill(korvant.user.name);
    await page.getByLabel('Пароль', { exact: true }).fill('wrong');
    await page.getByRole('button', { name: 'Увійти' }).click();
    await expect(page.getByRole('alert')).toHaveText(text);
    await expect(page.getByLabel(nameField)).toHaveValue(korvant.user.name);
    await expect(page.getByRole('button', { name: 'Увійти' })).toBeEnabled();
  });

  const answers = [
    { name: 'a 200 that is not JSON', status: 200, body: '<html>ok</html>', shown: /^Помилка підключення до сервера: .+/ },
    { name: 'a refusal with an empty body', status: 401, body: '', shown: /^Невірний логін або пароль$/ },
    { name: 'a refusal with a long text', status: 403, body: 'Доступ заборонено. '.repeat(30).trim(), shown: /^(Доступ заборонено\. ){29}Доступ заборонено\.$/ },
  ];
  for (const answer of answers) {
    test(`stays on the login screen after ${answer.name}`, async ({ page }) => {
      await page.route('**/api/Login', (route) =>
        route.request().method() === 'POST'
          ? route.fulfill({ status: answer.status, body: answer.body, contentType: 'text/plain' })
          : route.continue(),
      );
      await page.goto('./');
      await page.getByLabel(nameField).fill('someone');
      await page.getByLabel('Пароль', { exact: true }).fill('secret');
      await page.getByRole('button', { name: 'Увійти' }).click();
      await expect(page.getByRole('alert')).toHaveText(answer.shown);
      await expect(page.getByRole('heading', { name: 'Вхід в систему' })).toBeVisible();
      expect(await page.evaluate(() => localStorage.getItem('korvant_authenticated'))).toBeNull();
    });
  }

  test('Enter with an empty password sends nothing; blank fields get the form’s own message', async ({ page }) => {
    const posts: string[] = [];
    page.on('request', (request) => {
      if (request.method() === 'POST' && request.url().endsWith('/api/Login')) posts.push(request.url());
    });
    await page.goto('./');
    await page.getByLabel(nameField).fill('someone');
    await page.getByLabel(nameField).press('Enter');
    const password = page.getByLabel('Пароль', { exact: true });
    expect(await password.evaluate((field: HTMLInputElement) => field.validity.valueMissing)).toBe(true);
    await expect(page.getByRole('alert')).toHaveCount(0);

    await password.fill('   ');
    await password.press('Enter');
    await expect(page.getByRole('alert')).toHaveText('Будь ласка, введіть логін та пароль.');
    expect(posts).toEqual([]);
  });
});
