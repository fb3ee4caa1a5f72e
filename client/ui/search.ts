// The quick search of the lists. Each record gets one lower-case
// key when its list is loaded, so a keystroke over thousands of rows is a
// plain substring test per row.

// Fields are joined with a character nobody can type into the search field, so
// a search never matches across two fields.
export const FIELD_SEPARATOR = '\u0000';

/** Texts lower-cased, numbers (codes, Z, lineature) as their decimal text; empty values add nothing. */
export function searchKey<T>(record: T, fields: readonly (keyof T)[]): string {
  const parts: string[] = [];
  for (const field of fields) {
    const value = record[field];
    if (value === undefined || value === null) continue;
    parts.push(String(value).toLowerCase());
  }
  return parts.join(FIELD_SEPARATOR);
}

export type SearchIndex<T> = ReadonlyMap<T, string>;

export function buildSearchIndex<T>(records: readonly T[], fields: readonly (keyof T)[]): SearchIndex<T> {
  return new Map(records.map((record) => [record, searchKey(record, fields)]));
}

/** The records whose key contains the search text, in the given order; the text is lower-cased, not trimmed. */
export function filterRecords<T>(records: readonly T[], index: SearchIndex<T>, searchText: string): readonly T[] {
  const needle = searchText.toLowerCase();
  if (needle === '') return records;
  return records.filter((record) => (index.get(record) ?? '').includes(needle));
}
