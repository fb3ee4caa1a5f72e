import { copiedStyleSheets, printDocument } from './printDocument';
import type { PrintMode } from './printMode';

/**
 * Prints the preview through a new window of the web view: the window gets
 * one document that prints itself once loaded and then closes. Nothing to
 * print, or no window from the platform, ends it silently.
 */
export function printLabels(mode: PrintMode, preview: Element | null): void {
  const printScript = new URL(`${import.meta.env.BASE_URL}print-window.js`, window.location.href).href;
  const html = printDocument(mode, preview, copiedStyleSheets(document, window.location.origin), printScript);
  if (html === null) return;
  const target = window.open('', '_blank');
  if (!target) return;
  target.document.open();
  target.document.write(html);
  // Closing the document completes its loading, which starts the print.
  target.document.close();
}
