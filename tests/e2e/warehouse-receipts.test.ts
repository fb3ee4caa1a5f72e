import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "@playwright/test";
import { expect, signIn, test, type KorvantServer } from "./harness";

// Receipts and reservations against the reference back-end: a receipt split
// into rolls books its stock and opens the rolls' labels, a changed receipt
// rebooks it, another roll width lands on that width's material, and a
// released reservation frees the stock it held.

const tag = () => Math.random().toString(36).slice(2, 8);

const wmsCode =
  process.env.KORVANT_WMS_CODE ??
  readFileSync(join(__dirname, "../../config/wms-access-code"), "utf8").trim();

async function createMaterial(
  page: Page,
  korvant: KorvantServer,
  name: string,
  category: string,
): Promise<number> {
  const answer = await page.request.post(`${korvant.origin}/api/Materials`, {
    data: {
      name,
      category,
      unit: "м.кв",
      pricePerUnit: 4,
      minQuantity: 0,
      width: 0.33,
    },
  });
  expect(answer.ok(), await answer.text()).toBe(true);
  return ((await answer.json()) as { id: number }).id;
}

async function openWarehouse(page: Page) {
  await page.getByRole("button", { name: "WMS Склад", exact: true }).click();
  await expect(
    page.getByText("Завантаження залишків матеріалів..."),
  ).toHaveCount(0);
}

const subView = (page: Page, name: string) =>
  page
    .getByRole("navigation", { name: "Розділи складу" })
    .getByRole("button", { name });

/** The balance row of a material, found through the shared search. */
async function balanceRow(page: Page, name: string) {
  await subView(page, "Складські залишки").click();
  await page
    .getByRole("searchbox", {
      name: "Шукати за назвою матеріалу чи постачальником",
    })
    .fill(name);
  return page
    .getByRole("row")
    .filter({ has: page.getByRole("cell", { name, exact: true }) });
}

const banner = (page: Page, text: string) =>
  page.getByText(text, { exact: true });

test("a receipt split into rolls books its stock, creates the rolls and opens their labels; a change rebooks it", async ({
  page,
  korvant,
}) => {
  const id = tag();
  const category = `Тест-${id}`;
  const name = `Плівка ${id}`;
  await signIn(page, korvant.user);
  const materialId = await createMaterial(page, korvant, name, category);
  await openWarehouse(page);

  await subView(page, "Прихідні накладні (Журнал)").click();
  await page
    .getByRole("button", { name: "Створити приходну накладну" })
    .click();
  const dialog = page.getByRole("dialog", { name: "Нова прихідна накладна" });
  await dialog.getByLabel("Категорія (Фільтр)").selectOption(category);
  await dialog
    .getByLabel("Оберіть матеріал")
    .selectOption({ label: `${name} (${category})` });
  await expect(dialog.getByLabel("Ширина рулону / Формат (м)")).toHaveValue(
    "0,33",
  );
  await dialog.getByLabel("Номер видаткової накладної").fill(`ВН-${id}`);
  await dialog
    .getByRole("switch", { name: "Створити WMS етикетки для рулонів" })
    .check();
  await dialog.getByLabel("Кількість рулонів, група 1").fill("2");
  await dialog.getByLabel("Розмір рулону, група 1").fill("1000");
  await dialog.getByRole("button", { name: "Додати групу" }).click();
  await dialog.getByLabel("Розмір рулону, група 2").fill("500");
  await expect(dialog.getByLabel("Кількість", { exact: true })).toHaveValue(
    "825",
  );
  await expect(dialog.getByText("2 500 п.м.")).toBeVisible();
  await dialog.getByRole("button", { name: "Зберегти" }).click();

  await expect(
    banner(page, "Прихід оформлено та створено рулони!"),
  ).toBeVisible();
  const labels = page.getByRole("dialog", { name: "Друк етикеток рулонів" });
  await expect(labels).toBeVisible();
  await labels.getByRole("button", { name: "Закрити" }).first().click();

  const rolls = await page.request.get(`${korvant.origin}/api/Wms/rolls`, {
    headers: { "X-WMS-Auth": wmsCode },
  });
  expect(rolls.ok(), await rolls.text()).toBe(true);
  const mine = (
    (await rolls.json()) as {
      MaterialId: number;
      InitialQuantity: number;
      RackId: number | null;
    }[]
  ).filter((roll) => roll.MaterialId === materialId);
  expect(mine.map((roll) => roll.InitialQuantity).sort()).toEqual([
    165, 330, 330,
  ]);
  expect(mine.every((roll) => roll.RackId === null)).toBe(true);

  await expect(
    (await balanceRow(page, name))
      .getByRole("cell", { name: "825,000", exact: true })
      .first(),
  ).toBeVisible();

  // The same receipt changed to 1000 without rolls: the balance follows.
  await subView(page, "Прихідні накладні (Журнал)").click();
  await page
    .getByRole("searchbox", {
      name: "Пошук за матеріалом, накладною, постачальником",
    })
    .fill(`вн-${id}`);
  await expect(page.getByText("1 накладних")).toBeVisible();
  await page.getByRole("button", { name: "Редагувати" }).click();
  const change = page.getByRole("dialog", {
    name: "Редагувати прихідну накладну",
  });
  await expect(change.getByLabel("Оберіть матеріал")).toHaveValue(
    String(materialId),
  );
  await change.getByLabel("Кількість", { exact: true }).fill("1000");
  await change.getByRole("button", { name: "Зберегти" }).click();
  await expect(banner(page, "Накладну успішно змінено!")).toBeVisible();
  await expect(change).toHaveCount(0);
  await expect(
    (await balanceRow(page, name))
      .getByRole("cell", { name: "1 000,000", exact: true })
      .first(),
  ).toBeVisible();
});

test("a receipt at another roll width lands on that width of the material", async ({
  page,
  korvant,
}) => {
  const id = tag();
  const category = `Тест-${id}`;
  const name = `Папір ${id}`;
  await signIn(page, korvant.user);
  await createMaterial(page, korvant, name, category);
  await openWarehouse(page);

  await subView(page, "Прихідні накладні (Журнал)").click();
  await page
    .getByRole("button", { name: "Створити приходну накладну" })
    .click();
  const dialog = page.getByRole("dialog", { name: "Нова прихідна накладна" });
  await dialog.getByLabel("Категорія (Фільтр)").selectOption(category);
  await dialog
    .getByLabel("Оберіть матеріал")
    .selectOption({ label: `${name} (${category})` });
  await dialog.getByLabel("Ширина рулону / Формат (м)").fill("0.5");
  await dialog.getByLabel("Кількість", { exact: true }).fill("100");
  await dialog.getByRole("button", { name: "Зберегти" }).click();
  await expect(banner(page, "Прихід успішно оформлено!")).toBeVisible();

  const variant = await balanceRow(page, `${name} / 0.500`);
  await expect(
    variant.getByRole("cell", { name: "100,000", exact: true }).first(),
  ).toBeVisible();
  await expect(
    variant.getByRole("cell", { name: "0.500", exact: true }),
  ).toBeVisible();
  const base = await balanceRow(page, name);
  await expect(
    base.getByRole("cell", { name: "0,000", exact: true }).first(),
  ).toBeVisible();
});

test("releasing a reservation, from the list or from the material, takes the order off and frees the stock", async ({
  page,
  korvant,
}) => {
  const id = tag();
  const name = `Плівка ${id}`;
  await signIn(page, korvant.user);
  const materialId = await createMaterial(page, korvant, name, `Тест-${id}`);
  const booked = await page.request.post(
    `${korvant.origin}/api/Stock/operation`,
    {
      data: {
        MaterialId: materialId,
        SupplierId: null,
        OperationType: "IN",
        Quantity: 500,
        Price: 4,
        Width: 0.33,
        Comment: "",
        Manager: "Admin",
        InvoiceNumber: "",
        InvoiceDate: null,
      },
    },
  );
  expect(booked.ok(), await booked.text()).toBe(true);
  for (const [job, quantity] of [
    [`Перша ${id}`, 120],
    [`Друга ${id}`, 80],
  ] as const) {
    const launched = await page.request.post(
      `${korvant.origin}/api/CalculatedOrders`,
      {
        data: {
          clientName: "ТОВ Тест",
          orderName: job,
          quantity: 1000,
          finalPrice: 100,
          materialRequirements: [
            {
              materialId: materialId,
              materialName: name,
              calculatedQuantity: quantity,
            },
          ],
        },
      },
    );
    expect(launched.ok(), await launched.text()).toBe(true);
  }
  await openWarehouse(page);

  const row = await balanceRow(page, name);
  await expect(
    row.getByRole("cell", { name: "200,000", exact: true }),
  ).toBeVisible();
  await expect(
    row.getByRole("cell", { name: "300,000", exact: true }),
  ).toBeVisible();

  // From the list.
  await subView(page, "Зарезервовані матеріали").click();
  const search = page.getByRole("searchbox", {
    name: "Пошук за замовленням, клієнтом чи матеріалом",
  });
  await expect(search).toHaveValue(name);
  await expect(
    page.getByRole("row").filter({ hasText: `Перша ${id}` }),
  ).toBeVisible();
  await page
    .getByRole("row")
    .filter({ hasText: `Перша ${id}` })
    .getByRole("button", { name: "Скасувати резерв" })
    .click();
  await page
    .getByRole("alertdialog", {
      name: "Ви впевнені, що хочете зняти резерв для цього замовлення?",
    })
    .getByRole("button", { name: "Так" })
    .click();
  await expect(banner(page, "Резерв успішно знято!")).toBeVisible();
  await expect(
    page.getByRole("row").filter({ hasText: `Перша ${id}` }),
  ).toHaveCount(0);
  await expect(
    page.getByRole("row").filter({ hasText: `Друга ${id}` }),
  ).toBeVisible();

  // From the material's reservations.
  const after = await balanceRow(page, name);
  await expect(
    after.getByRole("cell", { name: "80,000", exact: true }),
  ).toBeVisible();
  await after.click();
  await page.getByRole("button", { name: "Резерв", exact: true }).click();
  const reserves = page.getByRole("dialog", { name: "Резерви для матеріалу" });
  await expect(reserves.getByText("80,000 м.кв")).toBeVisible();
  await reserves.getByRole("button", { name: "Зняти резерв" }).click();
  await page
    .getByRole("alertdialog")
    .getByRole("button", { name: "Так" })
    .click();
  await expect(
    reserves.getByText("Немає активних резервів для цього матеріалу"),
  ).toBeVisible();
  // The release is reported in the dialog, over the list it changed.
  await expect(reserves.getByRole("status")).toHaveText("Резерв успішно знято!");
  await reserves.getByRole("button", { name: "Закрити" }).first().click();
  await expect(
    after.getByRole("cell", { name: "500,000", exact: true }),
  ).toHaveCount(2);
});
