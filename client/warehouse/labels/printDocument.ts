import type { PrintMode } from './printMode';

// The document a print window receives, made from the preview the user sees.
// Pure apart from reading the DOM it is given, so the text can be checked
// without opening a window.

export const PRINT_TITLE = 'Друк WMS';

// Unlayered, so these win over the client's own (layered) rules that are
// copied in beside them.
const EVERY_MEDIUM = `body {
  margin: 0;
  padding: 0;
  background: #ffffff;
  color: #000000;
  font-family: system-ui, -apple-system, sans-serif;
  -webkit-print-color-adjust: exact;
  print-color-adjust: exact;
}`;

const LABEL_PAGES = `@media print {
  @page { size: 110mm 110mm; margin: 0; }
  .wms-print-label {
    box-sizing: border-box;
    width: 110mm; min-width: 110mm; max-width: 110mm;
    height: 110mm; min-height: 110mm; max-height: 110mm;
    padding: 4mm;
    border: none;
    border-radius: 0;
    box-shadow: none;
    display: flex;
    flex-direction: column;
    justify-content: space-between;
    align-items: center;
    background: #ffffff;
    break-inside: avoid;
    page-break-inside: avoid;
    break-after: page;
    page-break-after: always;
  }
  .wms-print-label.wms-print-location { padding: 8mm; }
}`;

const SHEET_PAGE = `@media print {
  @page { size: A4 portrait; margin: 20mm; }
  .wms-sheet { width: 100%; max-width: none; padding: 0; border: none; box-shadow: none; }
  .wms-sheet-heading { margin-bottom: 8px; border-bottom-width: 2px; }
  .wms-sheet-title, .wms-sheet-name { font-size: 20px; font-weight: 700; }
  .wms-sheet-date, .wms-sheet-line { font-size: 16px; }
  .wms-sheet-line { margin-top: 8px; }
  .wms-sheet-entry {
    padding: 0 0 16px 0;
    margin: 0 0 16px 0;
    border: none;
    border-bottom: 2px solid #e2e8f0;
  }
  .wms-sheet-entry:last-child { padding-bottom: 0; margin-bottom: 0; border-bottom: none; }
}`;

const escapeAttribute = (text: string): string => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

/**
 * The page's style sheets as markup for another document's head: embedded ones
 * by their text, linked ones by their absolute address. Only sheets of the
 * page's own origin are linked: a sheet from elsewhere (the web font's) holds
 * the new document's loading, and with it the print, until it arrives, which
 * without that service is never; the labels do not need it.
 */
export function copiedStyleSheets(page: Document, ownOrigin: string): string {
  const parts: string[] = [];
  page.querySelectorAll('style, link[rel~="stylesheet"]').forEach((node) => {
    if (node instanceof HTMLLinkElement) {
      if (node.href && originOf(node.href) === ownOrigin) parts.push(`<link rel="stylesheet" href="${escapeAttribute(node.href)}">`);
    } else {
      // Keep an embedded sheet from ending its own element early.
      parts.push(`<style>${(node.textContent ?? '').replace(/<\/(style)/gi, '<\\/$1')}</style>`);
    }
  });
  return parts.join('\n');
}

function originOf(address: string): string | null {
  try {
    return new URL(address).origin;
  } catch {
    return null;
  }
}

const labelBlock = (inner: string, extraClass = ''): string => `<div class="wms-print-label${extraClass}">${inner}</div>`;

/** The body of the print document for `mode`, or null when the preview holds nothing to print. */
export function printBody(mode: PrintMode, preview: Element | null): string | null {
  if (!preview) return null;
  switch (mode) {
    case 'bulk_rolls': {
      const labels = Array.from(preview.querySelectorAll('[data-label="roll"]'));
      return labels.length ? labels.map((label) => labelBlock(label.innerHTML)).join('\n') : null;
    }
    case 'roll': {
      const label = preview.querySelector('[data-label="roll"]');
      return label ? labelBlock(label.innerHTML) : null;
    }
    case 'location': {
      const label = preview.querySelector('[data-label="location"]');
      return label ? labelBlock(label.innerHTML, ' wms-print-location') : null;
    }
    case 'rack_content': {
      const sheet = preview.querySelector('[data-sheet]');
      return sheet ? sheet.outerHTML : null;
    }
  }
}

/**
 * The whole print document; null when there is nothing to print. `printScript`
 * is the address of the script that prints the window once it has loaded and
 * closes it 500 ms later.
 */
export function printDocument(mode: PrintMode, preview: Element | null, styleSheets: string, printScript: string): string | null {
  const body = printBody(mode, preview);
  if (body === null) return null;
  const pageRules = mode === 'rack_content' ? SHEET_PAGE : LABEL_PAGES;
  return `<!DOCTYPE html>
<html lang="uk">
<head>
<meta charset="utf-8">
<title>${PRINT_TITLE}</title>
${styleSheets}
<style>
${EVERY_MEDIUM}
${pageRules}
</style>
</head>
<body>
${body}
<script src="${escapeAttribute(printScript)}"></script>
</body>
</html>`;
}
