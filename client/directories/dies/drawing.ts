import { openDocument, type StoredDocument } from '../../frame/openDocument';

// Die drawings as the back-end stores them: a data URL (what this client
// writes), bare base64 of a PDF file (older records, begins "JVBERi") or bare
// base64 of a PNG image. These helpers read the stored text; opening it is the
// frame's.

const PDF_BASE64_START = 'JVBERi'; // "%PDF-" in base64

export function drawingDataUrl(stored: string | null | undefined): string | null {
  if (!stored) return null;
  if (stored.startsWith('data:')) return stored;
  if (stored.startsWith(PDF_BASE64_START)) return `data:application/pdf;base64,${stored}`;
  return `data:image/png;base64,${stored}`;
}

export function isPdfDataUrl(dataUrl: string | null): boolean {
  return dataUrl !== null && dataUrl.startsWith('data:application/pdf');
}

export interface DrawingPayload extends StoredDocument {
  readonly extension: 'pdf' | 'jpg' | 'png';
}

export function drawingPayload(stored: string): DrawingPayload {
  if (stored.startsWith('data:')) {
    const comma = stored.indexOf(',');
    const semicolon = stored.indexOf(';');
    const payload = comma < 0 ? '' : stored.slice(comma + 1);
    const mediaType = stored.slice(5, semicolon < 0 ? (comma < 0 ? stored.length : comma) : semicolon);
    const lower = mediaType.toLowerCase();
    const extension = lower.includes('pdf') ? 'pdf' : lower.includes('jpeg') || lower.includes('jpg') ? 'jpg' : 'png';
    return { payload, mediaType, extension };
  }
  if (stored.startsWith(PDF_BASE64_START)) return { payload: stored, mediaType: 'application/pdf', extension: 'pdf' };
  return { payload: stored, mediaType: 'image/png', extension: 'png' };
}

/** Opens a stored drawing under the die's name. */
export const openDrawing = (stored: string, name: string): Promise<void> => openDocument(drawingPayload(stored), name);
