// Die drawings as the back-end stores them: a data URL (what this client
// writes), bare base64 of a PDF file (older records, begins "JVBERi") or bare
// base64 of a PNG image. These helpers only read the stored text; opening a
// drawing is in openDrawing.ts.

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

export interface DrawingPayload {
  /** Base64 text of the file. */
  readonly payload: string;
  /** The media type the stored value claims. */
  readonly mediaType: string;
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

/**
 * The name a drawing is saved or opened under: every character other than an
 * ASCII letter or digit, "_", "-" or white space becomes "_", so no path part,
 * quote or non-Latin letter reaches the file system.
 */
export function drawingFileName(name: string, extension: string): string {
  return `${name.replace(/[^A-Za-z0-9_\-\s]/g, '_')}.${extension}`;
}

/** Decodes base64; throws on text that is not base64 (the caller logs it). */
export function decodeBase64(payload: string): Uint8Array {
  const binary = atob(payload.replace(/\s+/g, ''));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/** The types a window may show straight from memory: documents and pictures that run no script. */
export const VIEWABLE_TYPES = ['application/pdf', 'image/png', 'image/jpeg', 'image/gif', 'image/webp'] as const;
export type ViewableType = (typeof VIEWABLE_TYPES)[number];

const startsWith = (bytes: Uint8Array, signature: readonly number[], at = 0) =>
  bytes.length >= at + signature.length && signature.every((byte, i) => bytes[at + i] === byte);

/** The file type told by the bytes themselves, when it is one a window may show. */
export function sniffViewableType(bytes: Uint8Array): ViewableType | null {
  if (startsWith(bytes, [0x25, 0x50, 0x44, 0x46, 0x2d])) return 'application/pdf'; // %PDF-
  if (startsWith(bytes, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return 'image/png';
  if (startsWith(bytes, [0xff, 0xd8, 0xff])) return 'image/jpeg';
  if (startsWith(bytes, [0x47, 0x49, 0x46, 0x38])) return 'image/gif'; // GIF8
  if (startsWith(bytes, [0x52, 0x49, 0x46, 0x46]) && startsWith(bytes, [0x57, 0x45, 0x42, 0x50], 8)) return 'image/webp';
  return null;
}

/**
 * The type under which a drawing may be shown in a window, or null when it
 * must not be: both the claimed media type and the bytes have to be a PDF or
 * a raster picture. A stored HTML or SVG "drawing" would otherwise run as a
 * page of this client's origin.
 */
export function viewableType(mediaType: string, bytes: Uint8Array): ViewableType | null {
  const claimed = mediaType.trim().toLowerCase();
  if (!(VIEWABLE_TYPES as readonly string[]).includes(claimed) && claimed !== 'image/jpg') return null;
  return sniffViewableType(bytes);
}
