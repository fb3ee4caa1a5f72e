import type { Page } from '@playwright/test';
import { expect, signIn, test, type KorvantServer } from './harness';

// A list the page has read is asked for again with its validator: the
// back-end answers 304 while it is unchanged and the page shows the rows it
// already had; a changed list comes whole. A back-end that sends no validator
// is read in full every time, as it always was.

interface Answer {
  readonly status: number;
  readonly conditional: boolean;
}

/** The customer-list answers the page gets, in order. */
function watchClientList(page: Page): Answer[] {
  const answers: Answer[] = [];
  page.on('response', (response) => {
    if (response.request().method() !== 'GET' || new URL(response.url()).pathname !== '/api/Clients') return;
    answers.push({
      status: response.status(),
      conditional: 'if-none-match' in response.request().headers(),
    });
  });
  return answers;
}

async function addClient(page: Page, korvant: KorvantServer, name: string, clientCode: number) {
  const answer = await page.request.post(`${korvant.origin}/api/Clients`, {
    data: { name, clientCode, managerId: null },
  });
  expect(answer.ok(), await answer.text()).toBe(true);
}

const tab = (page: Page, name: string) => page.getByRole('button', { name, exact: true });
const row = (page: Page, text: string) => page.getByRole('row').filter({ hasText: text });

/** Shows the customers again after another directory, which reads their list anew. */
async function revisitClients(page: Page, answers: Answer[], count: number) {
  await tab(page, 'Ножі / Штампи').click();
  await tab(page, 'Клієнти').click();
  await expect(tab(page, 'Клієнти')).toHaveAttribute('aria-pressed', 'true');
  await expect.poll(() => answers.length).toBe(count);
  await expect(page.getByText('Отримання записів...')).toBeHidden();
}

async function openClients(page: Page, korvant: KorvantServer, answers: Answer[]) {
  await page.getByRole('button', { name: 'Довідники', exact: true }).click();
  await expect(tab(page, 'Клієнти')).toHaveAttribute('aria-pressed', 'true');
  await expect.poll(() => answers.length).toBe(1);
  await expect(page.getByText('Отримання записів...')).toBeHidden();
}

const tag = () => Math.random().toString(36).slice(2, 8);

test('an unchanged list is answered 304 and shows the same rows; a changed one comes whole', async ({ page, korvant }) => {
  const answers = watchClientList(page);
  const first = `Перший ${tag()}`;
  const second = `Другий ${tag()}`;
  await signIn(page, korvant.user);
  await addClient(page, korvant, first, 91001);
  await openClients(page, korvant, answers);
  await expect(row(page, first)).toBeVisible();
  const rows = await page.getByRole('row').count();

  await revisitClients(page, answers, 2);
  expect(answers).toEqual([
    { status: 200, conditional: false },
    { status: 304, conditional: true },
  ]);
  await expect(row(page, first)).toBeVisible();
  await expect(page.getByRole('row')).toHaveCount(rows);

  await addClient(page, korvant, second, 91002);
  await revisitClients(page, answers, 3);
  expect(answers[2]).toEqual({ status: 200, conditional: true });
  await expect(row(page, second)).toBeVisible();
  await expect(row(page, first)).toBeVisible();
});

test('a back-end that sends no validator is read in full every time', async ({ page, korvant }) => {
  await page.route('**/api/**', async (route) => {
    const response = await route.fetch();
    // The body comes decoded, so its coding and length go with the validator.
    const { etag: _etag, 'content-encoding': _coding, 'content-length': _length, ...headers } = response.headers();
    await route.fulfill({ response, headers });
  });
  const answers = watchClientList(page);
  const first = `Перший ${tag()}`;
  const second = `Другий ${tag()}`;
  await signIn(page, korvant.user);
  await addClient(page, korvant, first, 92001);
  await openClients(page, korvant, answers);
  await revisitClients(page, answers, 2);
  await expect(row(page, first)).toBeVisible();
  await addClient(page, korvant, second, 92002);
  await revisitClients(page, answers, 3);
  await expect(row(page, second)).toBeVisible();
  expect(answers).toEqual(Array(3).fill({ status: 200, conditional: false }));
});
