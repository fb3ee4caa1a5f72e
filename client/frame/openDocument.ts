import { callHostCommand, insideDesktopHost } from './hostBridge';

// Opening a stored document (a die drawing, a scanned paper). Inside the
// desktop host the system's viewer shows it (pictures too); in a browser, or
// when the host fails, a window shows it from memory — but only a PDF or a
// raster picture. Anything else a record may hold (HTML, SVG, script) is
// offered as a download and never rendered as a page of this origin.

/** How long an opened document's in-memory file stays readable by its window. */
export const RELEASE_AFTER_MS = 15_000;

/** A document as a record holds it: base64 text and what the record says it is. */
export interface StoredDocument {
  readonly payload: string;
  /** The media type the record claims. */
  readonly mediaType: string;
  readonly extension: string;
}

/** The types a window may show straight from memory: documents and pictures that run no script. */
export const VIEWABLE_TYPES = ['application/pdf', 'image/png', 'image/jpeg', 'image/gif', 'image/webp'] as const;
export type ViewableType = (typeof VIEWABLE_TYPES)[number];

/** Decodes base64; throws on text that is not base64 (the caller logs it). */
export function decodeBase64(payload: string): Uint8Array {
  const binary = atob(payload.replace(/\s+/g, ''));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/**
 * The name a document is saved or opened under: every character other than
 * an ASCII letter or digit, "_", "-" or white space becomes "_", so no path
 * part, quote or non-Latin letter reaches the file system.
 */
export function documentFileName(name: string, extension: string): string {
  return `${name.replace(/[^A-Za-z0-9_\-\s]/g, '_')}.${extension}`;
}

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
 * The type under which a document may be shown in a window, or null when it
 * must not be: both the claimed media type and the bytes have to be a PDF or
 * a raster picture. A stored HTML or SVG "document" would otherwise run as a
 * page of this client's origin.
 */
export function viewableType(mediaType: string, bytes: Uint8Array): ViewableType | null {
  const claimed = mediaType.trim().toLowerCase();
  if (!(VIEWABLE_TYPES as readonly string[]).includes(claimed) && claimed !== 'image/jpg') return null;
  return sniffViewableType(bytes);
}

export type DocumentOpening =
  { readonly how: 'window'; readonly type: ViewableType } | { readonly how: 'download'; readonly type: 'application/octet-stream' };

export interface DocumentPlan {
  readonly bytes: Uint8Array;
  readonly fileName: string;
  readonly browser: DocumentOpening;
}

/** Everything openDocument decides before it touches the host or a window; throws on bad base64. */
export function planDocument(document: StoredDocument, name: string): DocumentPlan {
  const bytes = decodeBase64(document.payload);
  const type = viewableType(document.mediaType, bytes);
  return {
    bytes,
    fileName: documentFileName(name, document.extension),
    browser: type ? { how: 'window', type } : { how: 'download', type: 'application/octet-stream' },
  };
}

function showInBrowser(plan: DocumentPlan): void {
  const blob = new Blob([plan.bytes as BlobPart], { type: plan.browser.type });
  const url = URL.createObjectURL(blob);
  if (plan.browser.how === 'window') {
    // A refused pop-up simply leaves the document unopened.
    window.open(url, '_blank')?.focus();
  } else {
    const link = document.createElement('a');
    link.href = url;
    link.download = plan.fileName;
    link.rel = 'noopener';
    document.body.append(link);
    link.click();
    link.remove();
  }
  setTimeout(() => URL.revokeObjectURL(url), RELEASE_AFTER_MS);
}

/** Opens a stored document under a name; failures are logged, the user sees nothing. */
export async function openDocument(stored: StoredDocument, name: string): Promise<void> {
  try {
    const plan = planDocument(stored, name);
    if (insideDesktopHost()) {
      try {
        await callHostCommand('open_pdf_from_bytes', { bytes: Array.from(plan.bytes), fileName: plan.fileName });
        return;
      } catch (error) {
        console.warn('open_pdf_from_bytes failed; opening the document in the browser instead:', error);
      }
    }
    showInBrowser(plan);
  } catch (error) {
    console.error('Could not open the document:', error);
  }
}
