import { buildSearchIndex, filterRecords, type SearchIndex } from '../../ui/search';
import type { StockHistoryEntry } from '../stockRecords';

// The receipt journal: the booked receipts with their search and the figures
// over what the search leaves.

export const isReceipt = (entry: StockHistoryEntry): boolean => entry.OperationType === 'IN';

const SEARCHED: readonly (keyof StockHistoryEntry)[] = ['MaterialName', 'InvoiceNumber', 'Comment', 'SupplierName', 'Manager'];

export interface ReceiptJournal {
  readonly receipts: readonly StockHistoryEntry[];
  readonly index: SearchIndex<StockHistoryEntry>;
}

/** The receipts in the order served, indexed once per load. */
export function receiptJournal(history: readonly StockHistoryEntry[]): ReceiptJournal {
  const receipts = history.filter(isReceipt);
  return { receipts, index: buildSearchIndex(receipts, SEARCHED) };
}

/** The text is matched as typed (a blank counts), ignoring letter case. */
export const searchReceipts = (journal: ReceiptJournal, searchText: string): readonly StockHistoryEntry[] =>
  filterRecords(journal.receipts, journal.index, searchText);

export interface JournalFigures {
  readonly count: number;
  readonly sum: number;
  /** The back-end serves the latest first. */
  readonly latest: StockHistoryEntry | undefined;
}

export function journalFigures(receipts: readonly StockHistoryEntry[]): JournalFigures {
  let sum = 0;
  for (const entry of receipts) sum += entry.Quantity * entry.Price;
  return { count: receipts.length, sum, latest: receipts[0] };
}
