import type { Page } from "@playwright/test";
import { expect, signIn, test, type KorvantServer } from "./harness";

// The stock history is the warehouse's largest list and only the receipt
// journal shows it whole: the balances paint without it, the history dialog
// reads one material's entries, a write-off from the balances does not read
// it, and the journal reads it as it opens, answered 304 while unchanged.

const tag = () => Math.random().toString(36).slice(2, 8);

interface HistoryRead {
  readonly query: string;
  readonly status: number;
}

/** Every answer to a read of the stock history, whole ("") or of one material ("?materialId=…"). */
function watchHistoryReads(page: Page): HistoryRead[] {
  const reads: HistoryRead[] = [];
  page.on("response", (response) => {
    const url = new URL(response.url());
    if (
      response.request().method() === "GET" &&
      url.pathname === "/api/Stock/history"
    )
      reads.push({ query: url.search, status: response.status() });
  });
  return reads;
}

async function bookReceipt(
  page: Page,
  korvant: KorvantServer,
  name: string,
  invoice: string,
): Promise<number> {
  const material = await page.request.post(`${korvant.origin}/api/Materials`, {
    data: {
      name,
      category: `Тест-${invoice}`,
      unit: "м.кв",
      pricePerUnit: 4,
      minQuantity: 0,
      width: 0.33,
    },
  });
  expect(material.ok(), await material.text()).toBe(true);
  const materialId = ((await material.json()) as { id: number }).id;
  const receipt = await page.request.post(
    `${korvant.origin}/api/Stock/operation`,
    {
      data: {
        MaterialId: materialId,
        SupplierId: null,
        OperationType: "IN",
        Quantity: 12,
        Price: 5,
        Width: 0.33,
        Comment: "",
        Manager: "Admin",
        InvoiceNumber: invoice,
        InvoiceDate: "2026-03-02T00:00:00.000Z",
      },
    },
  );
  expect(receipt.ok(), await receipt.text()).toBe(true);
  return materialId;
}

const subView = (page: Page, name: string) =>
  page
    .getByRole("navigation", { name: "Розділи складу" })
    .getByRole("button", { name });

test("the balances and a write-off never read the whole history; the history dialog and the journal read what they show", async ({
  page,
  korvant,
}) => {
  const id = tag();
  const name = `Папір ${id}`;
  const invoice = `НК-${id}`;
  await signIn(page, korvant.user);
  const materialId = await bookReceipt(page, korvant, name, invoice);
  const reads = watchHistoryReads(page);

  await page.getByRole("button", { name: "WMS Склад", exact: true }).click();
  await page
    .getByRole("searchbox", {
      name: "Шукати за назвою матеріалу чи постачальником",
    })
    .fill(name);
  const row = page
    .getByRole("row")
    .filter({ has: page.getByRole("cell", { name, exact: true }) });
  await expect(row).toContainText("12,000");
  await expect(
    page.getByRole("button", { name: "Оновити" }).locator(".animate-spin"),
  ).toHaveCount(0);
  expect(reads).toEqual([]);

  await row.click();
  await page.getByRole("button", { name: "Історія", exact: true }).click();
  const dialog = page.getByRole("dialog", {
    name: "Історія операцій по матеріалу",
  });
  await expect(
    dialog.getByRole("row").filter({ hasText: "Прихід" }),
  ).toContainText("+12,000 м.кв");
  expect(reads).toEqual([{ query: `?materialId=${materialId}`, status: 200 }]);
  await page.keyboard.press("Escape");

  await page.getByRole("button", { name: "- Витрата" }).click();
  const writeOff = page.getByRole("dialog", {
    name: "Реєстрація витрати матеріалу",
  });
  await writeOff.getByLabel("Кількість для списання").fill("2");
  await writeOff.getByLabel("Коментар / Причина").fill(`ЗМ-${id}`);
  await writeOff.getByRole("button", { name: "Провести витрату" }).click();
  await expect(page.getByText("Витрату успішно зареєстровано!")).toBeVisible();
  await expect(row).toContainText("10,000");
  await expect(
    page.getByRole("button", { name: "Оновити" }).locator(".animate-spin"),
  ).toHaveCount(0);
  expect(reads).toHaveLength(1);

  // The journal shows the same entries as before, now read as it opens.
  await subView(page, "Прихідні накладні (Журнал)").click();
  const receipt = page.getByRole("row").filter({ hasText: invoice });
  await expect(receipt).toContainText(name);
  await expect(receipt).toContainText("12 м.кв");
  expect(reads.slice(1)).toEqual([{ query: "", status: 200 }]);

  // Unchanged since, it comes back as 304 and the journal keeps its rows.
  await subView(page, "Складські залишки").click();
  await subView(page, "Прихідні накладні (Журнал)").click();
  await expect.poll(() => reads.length).toBe(3);
  expect(reads[2]).toEqual({ query: "", status: 304 });
  await expect(receipt).toContainText(name);
});
