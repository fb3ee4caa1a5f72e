import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const hostBridge = vi.hoisted(() => ({ inside: false, call: vi.fn() }));
vi.mock('./hostBridge', () => ({
  insideDesktopHost: () => hostBridge.inside,
  callHostCommand: hostBridge.call,
}));
const { documentFileName, openDocument, planDocument, viewableType, RELEASE_AFTER_MS } = await import('./openDocument');

const b64 = (bytes: number[] | string) => btoa(typeof bytes === 'string' ? bytes : String.fromCharCode(...bytes));
const PDF = b64('%PDF-1.4\n%%EOF');
const PNG = b64([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0]);
const GIF = b64('GIF89a....');
const JPEG = b64([0xff, 0xd8, 0xff, 0xe0, 0, 0x10]);
const HTML = b64('<script>alert(1)</script>');
const doc = (payload: string, mediaType: string, extension: string) => ({ payload, mediaType, extension });

describe('stored documents', () => {
  it('keeps Latin letters, digits, "_", "-" and blanks in the file name', () => {
    expect(documentFileName('Штанець z88 46x80', 'pdf')).toBe('_______ z88 46x80.pdf');
    expect(documentFileName('../a/b.c', 'png')).toBe('___a_b_c.png');
  });

  it.each([
    ['application/pdf', PDF, 'application/pdf'],
    ['image/png', PNG, 'image/png'],
    ['image/gif', GIF, 'image/gif'],
    ['image/jpg', JPEG, 'image/jpeg'],
    ['text/html', HTML, null],
    ['image/svg+xml', b64('<svg onload="x()"/>'), null],
    ['image/png', HTML, null], // the claim alone is not enough
    ['text/html', PNG, null], // nor are the bytes alone
  ])('a window may show %s with those bytes as %j', (mediaType, payload, type) => {
    expect(
      viewableType(
        mediaType,
        Uint8Array.from(atob(payload), (c) => c.charCodeAt(0)),
      ),
    ).toBe(type);
  });
});

describe('opening a document', () => {
  let opened: ReturnType<typeof vi.fn>;
  let blobs: Blob[];

  beforeEach(() => {
    vi.useFakeTimers();
    hostBridge.inside = false;
    hostBridge.call.mockReset();
    opened = vi.fn(() => ({ focus: vi.fn() }));
    vi.stubGlobal('open', opened);
    blobs = [];
    vi.spyOn(URL, 'createObjectURL').mockImplementation((blob) => {
      blobs.push(blob as Blob);
      return `blob:test/${blobs.length}`;
    });
    vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => {});
  });

  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it('hands the bytes and a safe name to the host and opens nothing else', async () => {
    hostBridge.inside = true;
    hostBridge.call.mockResolvedValue(null);
    await openDocument(doc(JPEG, 'image/jpeg', 'jpg'), 'Ніж 7');
    expect(hostBridge.call).toHaveBeenCalledWith('open_pdf_from_bytes', {
      bytes: [0xff, 0xd8, 0xff, 0xe0, 0, 0x10],
      fileName: '___ 7.jpg',
    });
    expect(opened).not.toHaveBeenCalled();
  });

  it('falls back to a window when the host fails, and releases the file after 15 s', async () => {
    hostBridge.inside = true;
    hostBridge.call.mockRejectedValue('Permission denied (os error 13)');
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    await openDocument(doc(PDF, 'application/pdf', 'pdf'), 'drawing');
    expect(opened).toHaveBeenCalledWith('blob:test/1', '_blank');
    expect(blobs[0].type).toBe('application/pdf');
    vi.advanceTimersByTime(RELEASE_AFTER_MS - 1);
    expect(URL.revokeObjectURL).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:test/1');
  });

  it('offers anything but a PDF or picture as a download, never as a page', async () => {
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(() => {});
    await openDocument(doc(HTML, 'text/html', 'png'), 'x');
    expect(opened).not.toHaveBeenCalled();
    expect(click).toHaveBeenCalledOnce();
    expect(blobs[0].type).toBe('application/octet-stream');
    expect(planDocument(doc(HTML, 'text/html', 'png'), 'x').fileName).toBe('x.png');
  });

  it('logs text that is not base64 and shows nothing', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    await openDocument(doc('%%%not base64%%%', 'application/pdf', 'pdf'), 'x');
    expect(error).toHaveBeenCalled();
    expect(opened).not.toHaveBeenCalled();
  });
});
