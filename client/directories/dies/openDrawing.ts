import { callHostCommand, insideDesktopHost } from '../../frame/hostBridge';
import { decodeBase64, drawingFileName, drawingPayload, viewableType, type ViewableType } from './drawing';

// Opening a die drawing. Inside the desktop host the system's viewer shows it
// (for pictures too); in a browser, or when the host fails, a window shows it
// from memory — but only a PDF or a raster picture. Anything else a record may
// hold (HTML, SVG, script) is offered as a download and never rendered as a
// page of this origin.

/** How long an opened drawing's in-memory file stays readable by its window. */
export const RELEASE_AFTER_MS = 15_000;

export type DrawingOpening =
  | { readonly how: 'window'; readonly type: ViewableType }
  | { readonly how: 'download'; readonly type: 'application/octet-stream' };

export interface DrawingPlan {
  readonly bytes: Uint8Array;
  readonly fileName: string;
  readonly browser: DrawingOpening;
}

/** Everything openDrawing decides before it touches the host or a window; throws on bad base64. */
export function planDrawing(stored: string, name: string): DrawingPlan {
  const { payload, mediaType, extension } = drawingPayload(stored);
  const bytes = decodeBase64(payload);
  const type = viewableType(mediaType, bytes);
  return {
    bytes,
    fileName: drawingFileName(name, extension),
    browser: type ? { how: 'window', type } : { how: 'download', type: 'application/octet-stream' },
  };
}

function showInBrowser(plan: DrawingPlan): void {
  const blob = new Blob([plan.bytes as BlobPart], { type: plan.browser.type });
  const url = URL.createObjectURL(blob);
  if (plan.browser.how === 'window') {
    // A refused pop-up simply leaves the drawing unopened.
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

/** Opens a stored drawing; failures are logged, the user sees nothing. */
export async function openDrawing(stored: string, name: string): Promise<void> {
  try {
    const plan = planDrawing(stored, name);
    if (insideDesktopHost()) {
      try {
        await callHostCommand('open_pdf_from_bytes', { bytes: Array.from(plan.bytes), fileName: plan.fileName });
        return;
      } catch (error) {
        console.warn('open_pdf_from_bytes failed; opening the drawing in the browser instead:', error);
      }
    }
    showInBrowser(plan);
  } catch (error) {
    console.error('Could not open the die drawing:', error);
  }
}
